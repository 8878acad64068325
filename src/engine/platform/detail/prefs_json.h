// The preferences file's JSON, read and written within bounds: a document nested deeper than
// kMaxDepth is refused before it is built (nothing later recurses past that depth), a number too
// large for a double reads as the largest double of its sign instead of failing the whole file,
// and the writer makes compact text that stays within a size, dropping foreign values (largest
// first) rather than ever writing what the reader would refuse. Private to engine/platform.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::prefs_json {

using Json = nlohmann::json;

/// Containers nested more than this many levels deep (the document itself is level 1) refuse it.
inline constexpr int kMaxDepth = 64;

struct Parsed {
  std::optional<Json> document;  // absent when the text is refused
  std::string error;             // why, for the log line: "is not valid JSON (...)"
};

/// Parses `bytes` as one JSON value.
Parsed Parse(std::string_view bytes);

struct Written {
  std::string bytes;                 // one compact JSON object and a newline
  std::vector<std::string> dropped;  // keys of `foreign` left out to stay within the size
  bool fits = false;                 // false: even `known` alone is too large; `bytes` is empty
};

/// The object of every member of `known` and `foreign` (both JSON objects with no key in common),
/// in key order, at most `maxBytes` long: the largest members of `foreign` are left out as needed.
Written Write(const Json& known, const Json& foreign, std::size_t maxBytes);

/// `"key":value` as Write spells a member.
std::string Member(const std::string& key, const Json& value);

// The same text written piece by piece into a string the caller keeps, so that a save allocates
// nothing once the string has grown to the file's size.

/// Appends `key` as Write spells a member's key, followed by ':'.
void AppendKey(std::string& out, std::string_view key);
/// Appends the number as Write spells it.
void AppendInt(std::string& out, int value);
/// Appends the finite `value` as Write spells the double it converts to.
void AppendFloat(std::string& out, float value);

}  // namespace engine::prefs_json
