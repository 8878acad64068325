/*
 * Offers a text to the share sheet and turns to the clipboard when the sheet is absent or does not
 * take it. Both system calls answer through callbacks, so the copy starts inside the sheet's
 * answer, and the caller's `done` is moved from one callback to the next until an outcome is
 * known.
 */
#include "hosts/common/share_or_copy.h"

#include <utility>

#include "engine/core/log.h"

namespace dribo::hosts {

namespace {

/// The clipboard's part, once the sheet did not take the text.
void Copy(HostSystem& system, engine::Log& log, const std::string& text,
          std::function<void(ShareOutcome)> done) {
  // The answer may come after this function has returned, so the callback owns `done`; `log` is
  // only referenced and has to live until then.
  system.CopyText(
      text, [&log, done = std::move(done)](SystemResult result, const std::string& reason) {
        switch (result) {
          case SystemResult::kDone:
            done(ShareOutcome::kCopied);
            return;
          case SystemResult::kUnavailable:
            done(ShareOutcome::kUnavailable);
            return;
          case SystemResult::kFailed:
            log.Error("host: could not copy the share text to the clipboard: {}", reason);
            done(ShareOutcome::kFailed);
            return;
        }
        // Reached only by a value outside the enumerators, so that the caller still hears an
        // outcome.
        done(ShareOutcome::kFailed);
      });
}

}  // namespace

void ShareOrCopy(HostSystem& system, engine::Log& log, const std::string& title,
                 const std::string& msg, std::function<void(ShareOutcome)> done) {
  // The joined text is built now and owned by the callback, because the caller's strings may be
  // gone when the answer arrives. The lambda is mutable so that `done` can be moved on to Copy.
  system.Share(title, msg,
               [&system, &log, text = title + "\n" + msg, done = std::move(done)](
                   SystemResult result, const std::string& reason) mutable {
                 switch (result) {
                   case SystemResult::kDone:
                     done(ShareOutcome::kShared);
                     return;
                   case SystemResult::kFailed:
                     // A sheet the player closed or that broke: the clipboard still gets the text.
                     log.Info(
                         "host: the share sheet did not take the text ({}); copying it instead",
                         reason);
                     break;
                   case SystemResult::kUnavailable:
                     break;
                 }
                 Copy(system, log, text, std::move(done));
               });
}

}  // namespace dribo::hosts
