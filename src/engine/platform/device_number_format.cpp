/*
 * Reads a std::locale's decimal point, group separator and grouping into the NumberConventions
 * that N1 formatting uses. Both lookups build the locale through MakeLocale, which turns an
 * unknown name into an empty result, and read it through ConventionsOf, which converts wide
 * characters to UTF-8. EnvironmentConventions also puts the invariant style in place of a plain C
 * or unknown locale, while ConventionsOfLocale returns what the named locale says. The
 * DeviceNumberFormat constructor takes the environment's conventions and logs a failed lookup.
 */
#include "engine/platform/device_number_format.h"

#include <cstdint>
#include <locale>
#include <stdexcept>
#include <string_view>

#include "engine/core/engine.h"

namespace engine {
namespace {

/// UTF-8 of one character of the wide-character numpunct.
std::string Utf8(wchar_t wide) {
  // wchar_t is a 32-bit code point here, not a byte; a negative one is out of range either way.
  const auto code = static_cast<std::uint32_t>(wide);  // NOLINT(bugprone-signed-char-misuse)
  std::string out;
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    // Two bytes: the no-break space U+00A0 becomes C2 A0.
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    // Three bytes: the narrow no-break space U+202F becomes E2 80 AF.
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x110000) {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
  return out;
}

/// The name of the numeric part of a locale name ("de_DE.UTF-8", or the LC_NUMERIC entry of a
/// mixed name "LC_CTYPE=...;LC_NUMERIC=de_DE.UTF-8;...").
std::string_view NumericPart(std::string_view name) {
  constexpr std::string_view kKey = "LC_NUMERIC=";
  const std::size_t at = name.find(kKey);
  if (at == std::string_view::npos) return name;
  std::string_view rest = name.substr(at + kKey.size());
  // When the entry is the last one, find gives npos and substr keeps the whole rest.
  return rest.substr(0, rest.find(';'));
}

bool IsPlainC(std::string_view name) {
  return name.empty() || name == "C" || name == "POSIX" || name.starts_with("C.");
}

std::optional<std::locale> MakeLocale(const std::string& name, std::string* problem) {
  try {
    return std::locale(name.c_str());
  } catch (const std::runtime_error& error) {
    if (problem) *problem = error.what();
    return std::nullopt;
  }
}

NumberConventions ConventionsOf(const std::locale& locale) {
  // The wide facet, because a narrow one returns a single char, which cannot hold a separator that
  // takes several bytes in UTF-8.
  const auto& punct = std::use_facet<std::numpunct<wchar_t>>(locale);
  NumberConventions conventions;
  conventions.decimalPoint = Utf8(punct.decimal_point());
  conventions.groupSeparator = Utf8(punct.thousands_sep());
  conventions.grouping = punct.grouping();
  return conventions;
}

}  // namespace

std::optional<NumberConventions> ConventionsOfLocale(const std::string& name) {
  const std::optional<std::locale> locale = MakeLocale(name, nullptr);
  if (!locale) return std::nullopt;
  return ConventionsOf(*locale);
}

NumberConventions EnvironmentConventions(std::string* problem) {
  std::string why;
  const std::optional<std::locale> locale = MakeLocale("", &why);
  if (!locale) {
    if (problem) *problem = "the locale of the environment is unknown here (" + why + ")";
    return NumberConventions::Invariant();
  }
  // The C locale has no grouping of its own, so reading its facet would give "1234.5" rather than
  // "1,234.5".
  if (IsPlainC(NumericPart(locale->name()))) return NumberConventions::Invariant();
  return ConventionsOf(*locale);
}

DeviceNumberFormat::DeviceNumberFormat(Engine& engine) {
  std::string problem;
  conventions_ = EnvironmentConventions(&problem);
  if (!problem.empty()) {
    engine.GetLog().Warning("DeviceNumberFormat: {}; numbers use the 1,234.5 style", problem);
  }
}

}  // namespace engine
