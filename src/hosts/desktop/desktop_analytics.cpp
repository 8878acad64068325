/*
 * Turns an analytics event into a line of JSON and appends it to a file that is opened and closed
 * again for each event. Append builds the line, AppendLine writes it and hands back a reason on
 * failure. The failing_ flag and the lost_ count carry over between calls, so a long outage is
 * logged at its start and its end, not once per event.
 */
#include "hosts/desktop/desktop_analytics.h"

#include <cerrno>
#include <chrono>
#include <ctime>
#include <exception>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/engine.h"
#include "engine/platform/preferences.h"

namespace dribo::desktop {

std::string UtcNow(const char* format) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  gmtime_r(&now, &parts);
  // Room for 31 characters and the terminator; the format Append uses gives 20, as in
  // "2024-05-01T10:00:00Z".
  char text[32] = {};
  std::strftime(text, sizeof(text), format, &parts);
  return text;
}

std::filesystem::path DesktopAnalytics::FilePath() const {
  const std::filesystem::path folder = engine_.Get<engine::Preferences>().Folder();
  // An empty folder is returned as it is: joined with the file name it would become a relative
  // path, and Append's empty check would no longer catch it.
  return folder.empty() ? folder : folder / kFileName;
}

bool DesktopAnalytics::Append(const std::string& category, const std::string& action,
                              const std::string& label, std::int64_t value, bool isPass) {
  engine::Log& log = engine_.GetLog();
  std::string reason;
  std::filesystem::path path;
  bool written = false;
  try {
    // Looked up inside the try, so an exception here also ends as a lost event; `path` is then
    // still empty and the error line falls back to the bare file name.
    path = FilePath();
    if (path.empty()) {
      reason = "there is no user data folder to keep it in";
    } else {
      nlohmann::json event = {{"category", category},
                              {"action", action},
                              {"label", label},
                              {"value", value},
                              {"isPass", isPass},
                              {"realTime", engine_.GetTime().RealTime()},
                              {"time", UtcNow("%Y-%m-%dT%H:%M:%SZ")}};
      // Texts that are not valid UTF-8 are written with replacement characters, not refused.
      written = AppendLine(
          path, event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), reason);
    }
  } catch (const std::exception& error) {
    reason = error.what();
  }
  if (written) {
    // After three failed events, the first one that gets through logs a count of 3 and both fields
    // start afresh.
    if (failing_) {
      log.Info("analytics: writing {} again; {} event(s) before this one were not written",
               path.string(), lost_);
    }
    failing_ = false;
    lost_ = 0;
    return true;
  }
  if (!failing_) {
    log.Error("analytics: could not write {} ({}); events are only logged until it can be",
              path.empty() ? std::string(kFileName) : path.string(), reason);
  }
  failing_ = true;
  ++lost_;
  return false;
}

bool DesktopAnalytics::AppendLine(const std::filesystem::path& path, std::string_view line,
                                  std::string& reason) {
  // Cleared first, or a value left by some earlier call could be reported as the reason for this
  // failure.
  errno = 0;
  std::ofstream out(path, std::ios::app | std::ios::binary);
  if (out) {
    out << line << '\n';
    // Forces the buffered line out now, so that a full disk shows in the stream's state below;
    // left to the destructor, the error would go unseen.
    out.flush();
  }
  if (out) return true;
  reason = errno != 0 ? std::generic_category().message(errno) : "the write failed";
  return false;
}

}  // namespace dribo::desktop
