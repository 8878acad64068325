#include "engine/platform/number_format.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace engine {
namespace {

constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;

/// Inserts group separators into a run of whole digits.
std::string GroupDigits(std::string_view digits, const NumberConventions& conventions) {
  std::string reversed;
  std::size_t groupIndex = 0;
  int inGroup = 0;
  int groupSize = conventions.grouping.empty() ? 0 : conventions.grouping[0];
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (groupSize > 0 && groupSize != CHAR_MAX && inGroup == groupSize) {
      reversed.append(conventions.groupSeparator.rbegin(), conventions.groupSeparator.rend());
      inGroup = 0;
      if (groupIndex + 1 < conventions.grouping.size()) {
        // Signed on purpose: a negative size, like CHAR_MAX, ends grouping.
        groupSize = conventions.grouping[++groupIndex];  // NOLINT(bugprone-signed-char-misuse)
      }
    }
    reversed.push_back(digits[i]);
    ++inGroup;
  }
  return {reversed.rbegin(), reversed.rend()};
}

/// Adds one to a run of decimal digits ("0999" -> "1000"; a carry out of the top grows it).
void Increment(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
}

/// The magnitude of `value` in tenths, rounded half away from zero after cutting it to
/// `significant` digits: 1234.55 -> "12346".
std::string TenthsOf(double magnitude, int significant) {
  char buffer[64];
  const auto written =
      fmt::format_to_n(buffer, sizeof buffer, "{:.{}e}", magnitude, significant - 1);
  if (written.size > sizeof buffer) return "0";
  const std::string_view text(buffer, written.size);
  const std::size_t e = text.find('e');
  std::string mantissa;  // the significant digits, d.ddd without the point
  for (char c : text.substr(0, e)) {
    if (c != '.') mantissa.push_back(c);
  }
  const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
  // Digits that lie at or above the tenths place: the whole digits (exponent + 1) and one more.
  const int keep = exponent + 2;
  if (keep <= 0) {
    // Below a twentieth only when the first digit sits lower than the hundredths.
    return (keep == 0 && mantissa[0] >= '5') ? "1" : "0";
  }
  const auto kept = static_cast<std::size_t>(keep);
  if (kept >= mantissa.size()) return mantissa + std::string(kept - mantissa.size(), '0');
  std::string tenths = mantissa.substr(0, kept);
  if (mantissa[kept] >= '5') Increment(tenths);
  return tenths;
}

std::string Format(double value, int significant, const NumberConventions& conventions) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  std::string tenths = TenthsOf(std::fabs(value), significant);
  const std::size_t firstNonZero = tenths.find_first_not_of('0');
  if (firstNonZero == std::string::npos) return "0" + conventions.decimalPoint + "0";
  tenths.erase(0, std::min(firstNonZero, tenths.size() - 1));
  const std::string_view whole =
      tenths.size() > 1 ? std::string_view(tenths).substr(0, tenths.size() - 1) : "0";
  std::string result = value < 0 ? "-" : "";
  result += GroupDigits(whole, conventions);
  result += conventions.decimalPoint;
  result += tenths.back();
  return result;
}

}  // namespace

std::string FormatN1(double value, const NumberConventions& conventions) {
  return Format(value, kDoubleDigits, conventions);
}

std::string FormatN1(float value, const NumberConventions& conventions) {
  return Format(static_cast<double>(value), kFloatDigits, conventions);
}

}  // namespace engine
