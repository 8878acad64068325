// Readable type names for log lines: the demangled C++ name, and the short text form of a component
// ("node name (TypeName)") that log lines print for it.
#pragma once

#include <string>
#include <typeinfo>

namespace engine {

class Component;

/// The demangled name of `type`, namespaces included ("dribo::DriboActivity").
std::string TypeName(const std::type_info& type);

/// A component as log lines print it: its node's name and its type without namespaces,
/// "GameRoot (DriboActivity)".
std::string Describe(const Component& component);

}  // namespace engine
