// The game's calls into its page (JavaScript in page.js and here): the address, the console, the
// share sheet, the clipboard, new tabs, the stored values' write-back, the browser's number
// conventions, and the signal that the first frame is on the canvas.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/platform/number_format.h"
#include "hosts/common/host_system.h"

namespace dribo::web::page {

/// The query of the page's address, "?autoplay&seed=1" ("" without one).
std::string Query();

/// Writes one log line to the browser's console: info as info, warnings as warnings, errors and
/// exceptions as errors.
void ConsoleLine(engine::LogLevel level, std::string_view text);

/// Offers `title` and `text` to the browser's share sheet (navigator.share); `done` hears later
/// whether it took them (kUnavailable at once where the browser has no sheet).
void Share(const std::string& title, const std::string& text, hosts::SystemDone done);

/// Puts `text` on the browser's clipboard; `done` hears later whether it got there and, when not,
/// why.
void CopyText(const std::string& text, hosts::SystemDone done);

/// Opens `url` in a new tab; false when the browser blocked it.
bool OpenUrl(const std::string& url);

/// Writes the stored values' folder back to the browser's storage (IndexedDB).
void WriteBackStore();

/// The number conventions of the browser's locale.
engine::NumberConventions NumberConventions();

/// Takes the loading screen away once the first frame is drawn.
void FirstFrameShown();

}  // namespace dribo::web::page
