// How a host without the phone's share flow shares a text: through the system's share sheet where
// there is one, otherwise by putting title and message on the clipboard.
#pragma once

#include <functional>
#include <string>

#include "hosts/common/host_system.h"

namespace engine {
class Log;
}

namespace dribo::hosts {

enum class ShareOutcome {
  kShared,       // the share sheet took it
  kCopied,       // on the clipboard, title and message on lines of their own
  kUnavailable,  // neither a share sheet nor a clipboard here
  kFailed,       // the system refused (one error line says why)
};

/// Shares `title` and `msg`: the sheet first, then the clipboard; `done` hears the outcome once
/// the system has answered (at once on a desktop, later in a browser). `system` and `log` outlive
/// the answer.
void ShareOrCopy(HostSystem& system, engine::Log& log, const std::string& title,
                 const std::string& msg, std::function<void(ShareOutcome)> done);

}  // namespace dribo::hosts
