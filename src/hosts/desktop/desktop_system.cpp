/*
 * Serves share, clipboard, browser and clock requests directly, with no queue or thread. Share and
 * CopyText call `done` exactly once and before they return, so a caller must be ready for the
 * answer during its own call.
 */
#include "hosts/desktop/desktop_system.h"

#include <SDL.h>

#include "hosts/common/local_time.h"

namespace dribo::desktop {

using hosts::SystemResult;

void DesktopSystem::Share(const std::string& /*title*/, const std::string& /*text*/,
                          hosts::SystemDone done) {
  done(SystemResult::kUnavailable, "");
}

void DesktopSystem::CopyText(const std::string& text, hosts::SystemDone done) {
  // Checked first so that a headless run reports "unavailable" and not a failure with an SDL error
  // text.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    done(SystemResult::kUnavailable, "");
    return;
  }
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    done(SystemResult::kFailed, SDL_GetError());
    return;
  }
  done(SystemResult::kDone, "");
}

SystemResult DesktopSystem::OpenUrl(const std::string& url, std::string& reason) {
  if (SDL_OpenURL(url.c_str()) != 0) {
    reason = SDL_GetError();
    return SystemResult::kFailed;
  }
  return SystemResult::kDone;
}

std::string DesktopSystem::LocalDateTime() {
  return hosts::LocalDateTimeNow();
}

}  // namespace dribo::desktop
