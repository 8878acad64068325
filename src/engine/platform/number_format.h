// Number formatting in the "N1" style: digit grouping and exactly one digit after the decimal
// separator, in given number conventions ("1,234.5", "1.234,5"). The value is first taken to its
// type's usual precision (7 significant digits for float, 15 for double), then rounded to one
// decimal with halves away from zero, so 1.05f shows as "1.1" although its binary value is a hair
// below 1.05. A result that rounds to zero has no minus sign.
// Needs nothing else of the engine; DeviceNumberFormat supplies the device's conventions.
#pragma once

#include <string>

namespace engine {

struct NumberConventions {
  /// UTF-8 text between the whole and the fractional digits.
  std::string decimalPoint = ".";
  /// UTF-8 text between digit groups.
  std::string groupSeparator = ",";
  /// Group sizes from the decimal point leftwards, as std::numpunct::grouping: each char one
  /// size, the last repeated; empty, zero or negative ends grouping.
  std::string grouping = "\3";

  /// The culture-neutral style, "1,234.5".
  static NumberConventions Invariant() { return {}; }

  bool operator==(const NumberConventions&) const = default;
};

/// `value` in N1 style: "1,234.6" for 1234.55 with the invariant conventions.
std::string FormatN1(double value, const NumberConventions& conventions);
/// The same for a float, taken at float precision first: 1.15f gives "1.2".
std::string FormatN1(float value, const NumberConventions& conventions);

}  // namespace engine
