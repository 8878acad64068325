// HostSystem: what a host's answers reach of the system the game runs on: the share sheet, the
// clipboard, the URL opener and the local clock. Each host brings its own (the desktop's over SDL;
// the browser's over the page, where navigator.share is the share sheet); tests bring one that
// records what would be shared, copied or opened. The share sheet and the clipboard may answer
// later (a browser's do, through promises), so their results come through a callback.
#pragma once

#include <functional>
#include <string>

namespace dribo::hosts {

enum class SystemResult {
  kDone,         // handed to the system
  kUnavailable,  // the system has no such service here (a headless run has no clipboard)
  kFailed,       // the system refused; the reason says why
};

/// How a request to the system ended, with the reason when it failed. Called on the main thread,
/// at once or later; never after the system is gone.
using SystemDone = std::function<void(SystemResult result, const std::string& reason)>;

class HostSystem {
 public:
  virtual ~HostSystem() = default;

  /// Offers `title` and `text` to the system's share sheet; kUnavailable where there is none.
  virtual void Share(const std::string& title, const std::string& text, SystemDone done) = 0;
  /// Puts `text` on the clipboard.
  virtual void CopyText(const std::string& text, SystemDone done) = 0;
  /// Opens `url` with the system's URL opener (the browser).
  virtual SystemResult OpenUrl(const std::string& url, std::string& reason) = 0;
  /// The local date and time now, "YYYY-MM-DD HH:MM" (the wall clock, not the game's).
  virtual std::string LocalDateTime() = 0;
};

}  // namespace dribo::hosts
