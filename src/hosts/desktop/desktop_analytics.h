// DesktopAnalytics: the desktop host's analytics back end. Each event becomes one JSON object on
// its own line of "analytics.jsonl" in the folder of the preferences file, appended as it comes:
//   {"action":"LevelStart","category":"Game","isPass":false,"label":"","realTime":12.5,
//    "time":"2024-05-01T10:00:00Z","value":-1}
// A file that cannot be written costs the events (they are still in the log) and one error line;
// when writing works again an info line says how many were not written. Never throws.
// Needs the engine's log and preferences.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace dribo::desktop {

/// The current time in UTC, in a strftime `format` of at most 31 characters' result.
std::string UtcNow(const char* format);

class DesktopAnalytics {
 public:
  static constexpr std::string_view kFileName = "analytics.jsonl";

  /// `engine` outlives this object.
  explicit DesktopAnalytics(engine::Engine& engine) : engine_(engine) {}

  /// Appends one event; false when it could not be written.
  bool Append(const std::string& category, const std::string& action, const std::string& label,
              std::int64_t value, bool isPass);

  /// Where the events go now; empty when there is no folder for them.
  std::filesystem::path FilePath() const;

 private:
  /// Writes `line` and a line end at the end of `path`; on failure `reason` says why.
  static bool AppendLine(const std::filesystem::path& path, std::string_view line,
                         std::string& reason);

  engine::Engine& engine_;
  bool failing_ = false;  // the last write failed (its error line is out)
  int lost_ = 0;          // events not written since writing began to fail
};

}  // namespace dribo::desktop
