#include "hosts/desktop/desktop_system.h"

#include <SDL.h>

#include <ctime>

namespace dribo::desktop {

using hosts::SystemResult;

SystemResult DesktopSystem::Share(const std::string& /*title*/, const std::string& /*text*/,
                                  std::string& /*reason*/) {
  return SystemResult::kUnavailable;
}

SystemResult DesktopSystem::CopyText(const std::string& text, std::string& reason) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return SystemResult::kUnavailable;
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    reason = SDL_GetError();
    return SystemResult::kFailed;
  }
  return SystemResult::kDone;
}

SystemResult DesktopSystem::OpenUrl(const std::string& url, std::string& reason) {
  if (SDL_OpenURL(url.c_str()) != 0) {
    reason = SDL_GetError();
    return SystemResult::kFailed;
  }
  return SystemResult::kDone;
}

std::string DesktopSystem::LocalDateTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return "";
  char text[32] = {};
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

}  // namespace dribo::desktop
