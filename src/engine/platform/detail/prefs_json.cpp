#include "engine/platform/detail/prefs_json.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>

namespace engine::prefs_json {
namespace {

constexpr std::string_view kLargestDouble = "1.7976931348623157e308";

/// Whether the number `token` lies beyond the largest double (rather than below the smallest).
bool TooLarge(std::string_view token) {
  // strtod rather than from_chars, which the browser build's C++ library lacks for doubles; the
  // program never leaves the "C" locale, so the point is always '.'.
  const std::string text(token);
  errno = 0;
  (void)std::strtod(text.c_str(), nullptr);
  if (errno != ERANGE) return false;
  const std::size_t e = token.find_first_of("eE");
  std::string_view mantissa = token.substr(0, e);
  if (mantissa.starts_with('-')) mantissa.remove_prefix(1);
  const std::size_t point = mantissa.find('.');
  std::string_view whole = mantissa.substr(0, point);
  while (whole.size() > 1 && whole.front() == '0') whole.remove_prefix(1);
  // The power of ten just above the leading digit.
  long long scale = static_cast<long long>(whole.size());
  if (whole == "0") {
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : mantissa.substr(point + 1);
    scale = -static_cast<long long>(std::min(fraction.find_first_not_of('0'), fraction.size()));
  }
  if (e == std::string_view::npos) return scale > 0;
  std::string_view exponent = token.substr(e + 1);
  const bool negative = exponent.starts_with('-');
  if (negative || exponent.starts_with('+')) exponent.remove_prefix(1);
  long long power = 0;
  const auto read = std::from_chars(exponent.data(), exponent.data() + exponent.size(), power);
  if (read.ec == std::errc::result_out_of_range) return !negative;
  return (negative ? -power : power) + scale > 0;
}

struct Scanned {
  std::string tamed;  // `bytes` with the numbers tamed; empty when none needed it (no copy)
  bool tooDeep = false;
};

/// One pass over `bytes` outside strings: containers nested past kMaxDepth, and numbers beyond
/// the range of a double, which are replaced by the largest double of their sign.
Scanned Scan(std::string_view bytes) {
  Scanned scanned;
  std::size_t copied = 0;
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxDepth) {
        scanned.tooDeep = true;
        return scanned;
      }
    } else if (c == ']' || c == '}') {
      --depth;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      std::size_t end = i;
      while (end < bytes.size() &&
             std::string_view("0123456789+-.eE").find(bytes[end]) != std::string_view::npos) {
        ++end;
      }
      const std::string_view token = bytes.substr(i, end - i);
      if (TooLarge(token)) {
        scanned.tamed.append(bytes.substr(copied, i - copied));
        if (token.starts_with('-')) scanned.tamed += '-';
        scanned.tamed.append(kLargestDouble);
        copied = end;
      }
      i = end - 1;
    }
  }
  if (copied > 0) scanned.tamed.append(bytes.substr(copied));
  return scanned;
}

std::string Dump(const Json& json) {
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::string Member(const std::string& key, const Json& value) {
  return Dump(Json(key)) + ":" + Dump(value);
}

void AppendKey(std::string& out, std::string_view key) {
  // Printable ASCII but for the quote and the backslash is written as it is; anything else is
  // left to the library's escaping (rare: it allocates).
  const bool plain = std::all_of(key.begin(), key.end(), [](char c) {
    return c >= 0x20 && c < 0x7f && c != '"' && c != '\\';
  });
  if (plain) {
    out += '"';
    out.append(key);
    out += '"';
  } else {
    out += Dump(Json(std::string(key)));
  }
  out += ':';
}

void AppendInt(std::string& out, int value) {
  char text[16];
  const auto written = std::to_chars(std::begin(text), std::end(text), value);
  out.append(text, static_cast<std::size_t>(written.ptr - text));
}

void AppendFloat(std::string& out, float value) {
  // The library's own shortest form of a double, as its dump writes one.
  char text[64];
  const char* end =
      nlohmann::detail::to_chars(std::begin(text), std::end(text), static_cast<double>(value));
  out.append(text, static_cast<std::size_t>(end - text));
}

Parsed Parse(std::string_view bytes) {
  const Scanned scanned = Scan(bytes);
  if (scanned.tooDeep) {
    return {std::nullopt, "nests values more than " + std::to_string(kMaxDepth) + " levels deep"};
  }
  try {
    return {Json::parse(scanned.tamed.empty() ? bytes : std::string_view(scanned.tamed)), {}};
  } catch (const std::exception& error) {
    return {std::nullopt, std::string("is not valid JSON (") + error.what() + ")"};
  }
}

Written Write(const Json& known, const Json& foreign, std::size_t maxBytes) {
  // Member by member, so that the largest foreign ones can be left out (the store comes here only
  // when its own text of everything is too large).
  struct Entry {
    const std::string* key;
    std::string text;
    bool foreign;
  };
  std::vector<Entry> entries;
  for (const auto& [key, value] : known.items())
    entries.push_back({&key, Member(key, value), false});
  for (const auto& [key, value] : foreign.items())
    entries.push_back({&key, Member(key, value), true});

  // "{", "}", "\n" and a comma between members.
  const auto sizeOf = [](const std::vector<Entry>& kept) {
    std::size_t size = 3 + (kept.empty() ? 0 : kept.size() - 1);
    for (const Entry& entry : kept) size += entry.text.size();
    return size;
  };
  // Leaving out the largest foreign members until the rest fits.
  Written written;
  std::vector<Entry*> candidates;
  for (Entry& entry : entries) {
    if (entry.foreign) candidates.push_back(&entry);
  }
  std::sort(candidates.begin(), candidates.end(),
            [](const Entry* a, const Entry* b) { return a->text.size() > b->text.size(); });
  std::size_t size = sizeOf(entries);
  for (Entry* entry : candidates) {
    if (size <= maxBytes) break;
    size -= entry->text.size() + 1;
    written.dropped.push_back(*entry->key);
    entry->key = nullptr;
  }
  std::erase_if(entries, [](const Entry& entry) { return entry.key == nullptr; });
  if (sizeOf(entries) > maxBytes) return written;
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return *a.key < *b.key; });
  written.bytes = "{";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) written.bytes += ',';
    written.bytes += entries[i].text;
  }
  written.bytes += "}\n";
  written.fits = true;
  return written;
}

}  // namespace engine::prefs_json
