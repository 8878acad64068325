/*
 * Turns run-time type information into log text, falling back to the raw type name when demangling
 * fails.
 */
#include "engine/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/component.h"
#include "engine/core/node.h"

namespace engine {

std::string TypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
  // The demangler allocates its result with malloc, so free releases it; after a failure the null
  // pointer is harmless here.
  std::free(demangled);
  return name;
}

std::string Describe(const Component& component) {
  std::string type = TypeName(typeid(component));
  const auto colons = type.rfind("::");
  if (colons != std::string::npos) type.erase(0, colons + 2);
  return component.GetNode().Name() + " (" + type + ")";
}

}  // namespace engine
