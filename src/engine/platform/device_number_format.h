// DeviceNumberFormat: N1 formatting in the device's number conventions. On a desktop they are the
// user's locale (LC_ALL / LC_NUMERIC / LANG); an unset, "C" or "POSIX" locale, or one the system
// does not know, gives the invariant "1,234.5" style. A host that knows better (a phone's
// settings) sets the conventions itself.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "engine/core/extension.h"
#include "engine/platform/number_format.h"

namespace engine {

class Engine;
class Log;

/// The numeric conventions of the named locale ("" is the environment's), or nothing when the
/// system does not know that locale. Separators that are not ASCII come out as UTF-8.
std::optional<NumberConventions> ConventionsOfLocale(const std::string& name);

/// The environment's conventions as DeviceNumberFormat takes them: the invariant ones when the
/// locale is unset, "C", "POSIX" or unknown (then `problem`, if given, says why).
NumberConventions EnvironmentConventions(std::string* problem = nullptr);

class DeviceNumberFormat final : public EngineExtension {
 public:
  /// Reads the environment's conventions once; an unknown locale is logged as a warning.
  explicit DeviceNumberFormat(Engine& engine);

  const NumberConventions& Conventions() const { return conventions_; }
  /// Replaces the conventions (a host with the device's own settings).
  void SetConventions(NumberConventions conventions) { conventions_ = std::move(conventions); }

  /// `value` as N1 text: "1,234.5" in the invariant style.
  std::string N1(double value) const { return FormatN1(value, conventions_); }
  std::string N1(float value) const { return FormatN1(value, conventions_); }

 private:
  NumberConventions conventions_;
};

}  // namespace engine
