// One host request as a line of text, for logs and records: the operation's name and its
// arguments in order, texts quoted and escaped, lists in brackets:
//   AnalysisLog("Game", "LevelStart", "", -1, false)
//   AdvertRewardBadgeCheck("Revive", ["Revive"])
// Header only, over fmt; included by platform implementations, not by the game.
#pragma once

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace dribo {

namespace detail {

inline void AppendRequestArgument(std::string& out, const std::string& text) {
  fmt::format_to(std::back_inserter(out), "{:?}", text);
}
inline void AppendRequestArgument(std::string& out, const std::vector<std::string>& texts) {
  fmt::format_to(std::back_inserter(out), "{}", texts);
}
inline void AppendRequestArgument(std::string& out, std::int64_t number) {
  fmt::format_to(std::back_inserter(out), "{}", number);
}
inline void AppendRequestArgument(std::string& out, std::int32_t number) {
  fmt::format_to(std::back_inserter(out), "{}", number);
}
inline void AppendRequestArgument(std::string& out, bool flag) {
  out += flag ? "true" : "false";
}
// A bare literal would pick the bool overload; pass std::string.
void AppendRequestArgument(std::string& out, const char* text) = delete;

}  // namespace detail

/// `operation(arg, arg...)`; the arguments take the platform operations' own types.
template <class... Args>
std::string RequestText(std::string_view operation, const Args&... args) {
  std::string out(operation);
  out += '(';
  [[maybe_unused]] bool first = true;
  ((out += first ? "" : ", ", first = false, detail::AppendRequestArgument(out, args)), ...);
  out += ')';
  return out;
}

}  // namespace dribo
