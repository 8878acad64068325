// Log: the engine's info, warning, error and exception entries. Entries go to standard error
// through spdlog (or to a host's own echo, such as a browser's console) and, when capturing is on,
// into a list that tests read line by line. A line is formatted on the stack: writing one of up to
// kInlineLine bytes allocates nothing unless capturing keeps it. Needs nothing else of the engine.
#pragma once

#include <fmt/core.h>
#include <fmt/format.h>

#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace spdlog {
class logger;
}

namespace engine {

enum class LogLevel { kInfo, kWarning, kError, kException };

struct LogEntry {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  /// Lines up to this long are formatted without the heap.
  static constexpr std::size_t kInlineLine = 500;

  Log();
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  void Write(LogLevel level, std::string_view text);

  template <class... Args>
  void Info(fmt::format_string<Args...> format, Args&&... args) {
    WriteFormatted(LogLevel::kInfo, format, std::forward<Args>(args)...);
  }
  template <class... Args>
  void Warning(fmt::format_string<Args...> format, Args&&... args) {
    WriteFormatted(LogLevel::kWarning, format, std::forward<Args>(args)...);
  }
  template <class... Args>
  void Error(fmt::format_string<Args...> format, Args&&... args) {
    WriteFormatted(LogLevel::kError, format, std::forward<Args>(args)...);
  }
  template <class... Args>
  void Exception(fmt::format_string<Args...> format, Args&&... args) {
    WriteFormatted(LogLevel::kException, format, std::forward<Args>(args)...);
  }

  /// Keeps every entry from now on in Entries().
  void SetCapture(bool capture) { capture_ = capture; }
  /// Whether entries are printed to standard error (on by default).
  void SetEcho(bool echo) { echo_ = echo; }
  /// Prints echoed entries through `echo` instead of standard error; an empty one restores it.
  void SetEchoTarget(std::function<void(LogLevel, std::string_view)> echo) {
    echoTarget_ = std::move(echo);
  }
  const std::vector<LogEntry>& Entries() const { return entries_; }
  void ClearEntries() { entries_.clear(); }

  /// Entries written since construction at error or exception level (counted even without capture).
  int ErrorCount() const { return errorCount_; }

 private:
  template <class... Args>
  void WriteFormatted(LogLevel level, fmt::format_string<Args...> format, Args&&... args) {
    fmt::basic_memory_buffer<char, kInlineLine> line;
    fmt::format_to(std::back_inserter(line), format, std::forward<Args>(args)...);
    Write(level, std::string_view(line.data(), line.size()));
  }

  std::shared_ptr<spdlog::logger> logger_;
  std::function<void(LogLevel, std::string_view)> echoTarget_;
  std::vector<LogEntry> entries_;
  bool capture_ = false;
  bool echo_ = true;
  int errorCount_ = 0;
};

const char* LevelName(LogLevel level);

}  // namespace engine
