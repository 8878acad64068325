#include "hosts/common/share_or_copy.h"

#include "engine/core/log.h"

namespace dribo::hosts {

ShareOutcome ShareOrCopy(HostSystem& system, engine::Log& log, const std::string& title,
                         const std::string& msg) {
  std::string reason;
  switch (system.Share(title, msg, reason)) {
    case SystemResult::kDone:
      return ShareOutcome::kShared;
    case SystemResult::kFailed:
      // A sheet the player closed or that broke: the clipboard still gets the text.
      log.Info("host: the share sheet did not take the text ({}); copying it instead", reason);
      break;
    case SystemResult::kUnavailable:
      break;
  }
  reason.clear();
  switch (system.CopyText(title + "\n" + msg, reason)) {
    case SystemResult::kDone:
      return ShareOutcome::kCopied;
    case SystemResult::kUnavailable:
      return ShareOutcome::kUnavailable;
    case SystemResult::kFailed:
      log.Error("host: could not copy the share text to the clipboard: {}", reason);
      return ShareOutcome::kFailed;
  }
  return ShareOutcome::kFailed;
}

}  // namespace dribo::hosts
