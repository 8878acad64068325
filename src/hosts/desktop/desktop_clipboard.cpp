/*
 * Passes a text to SDL's clipboard and turns the status into one of three results; `reason` is
 * touched only on failure.
 */
#include "hosts/desktop/desktop_clipboard.h"

#include <SDL.h>

namespace dribo::desktop {

ClipboardResult CopyToClipboard(const std::string& text, std::string& reason) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return ClipboardResult::kNoVideo;
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    reason = SDL_GetError();
    return ClipboardResult::kFailed;
  }
  return ClipboardResult::kCopied;
}

}  // namespace dribo::desktop
