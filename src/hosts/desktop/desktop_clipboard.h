// The system clipboard of the desktop host, through SDL. Only while SDL's video is up: a headless
// run has no clipboard.
#pragma once

#include <string>

namespace dribo::desktop {

enum class ClipboardResult { kCopied, kNoVideo, kFailed };

/// Puts `text` on the clipboard; on kFailed `reason` says why.
ClipboardResult CopyToClipboard(const std::string& text, std::string& reason);

}  // namespace dribo::desktop
