#include "engine/window/window_events.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/window/render_target.h"

namespace engine {

WindowEvents::WindowEvents(Engine& engine, Window& window) : engine_(engine), window_(window) {
  engine_.Get<Input>().SetSource(this);
  SyncScreenSize();
}

WindowEvents::~WindowEvents() {
  if (Input* input = engine_.Find<Input>()) input->SetSource(nullptr);
}

void WindowEvents::SyncScreenSize() {
  const PixelSize size = window_.DrawableSize();
  if (size.width < 1 || size.height < 1) return;
  Screen& screen = engine_.GetScreen();
  if (screen.Width() != size.width || screen.Height() != size.height) {
    screen.SetSize(size.width, size.height);
  }
}

int WindowEvents::FingerPointer(std::int64_t finger) {
  auto it = std::find(fingers_.begin(), fingers_.end(), finger);
  if (it == fingers_.end()) {
    // Reuse a free slot so ids stay small.
    it = std::find(fingers_.begin(), fingers_.end(), -1);
    if (it == fingers_.end()) {
      fingers_.push_back(finger);
      it = fingers_.end() - 1;
    } else {
      *it = finger;
    }
  }
  return static_cast<int>(it - fingers_.begin()) + 1;
}

void WindowEvents::ReleaseFinger(std::int64_t finger) {
  auto it = std::find(fingers_.begin(), fingers_.end(), finger);
  if (it != fingers_.end()) *it = -1;
}

void WindowEvents::Pump(Input& input) {
  const PixelSize drawable = window_.DrawableSize();
  const PixelSize windowSize = window_.Size();
  const float sx = windowSize.width > 0
                       ? static_cast<float>(drawable.width) / static_cast<float>(windowSize.width)
                       : 1;
  const float sy = windowSize.height > 0
                       ? static_cast<float>(drawable.height) / static_cast<float>(windowSize.height)
                       : 1;
  const auto h = static_cast<float>(drawable.height);
  // Window units, origin upper left, to drawable pixels, origin lower left.
  auto fromMouse = [&](int x, int y) {
    return Vec2{(static_cast<float>(x) + 0.5f) * sx, h - (static_cast<float>(y) + 0.5f) * sy};
  };
  // Touch positions are fractions of the window.
  auto fromTouch = [&](float x, float y) {
    return Vec2{x * static_cast<float>(drawable.width), h - y * h};
  };

  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    switch (event.type) {
      case SDL_QUIT:
        engine_.RequestQuit();
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
          break;
        }
        mouseHeld_ = true;
        input.PushPointer({PointerPhase::kPress, fromMouse(event.button.x, event.button.y), 0});
        break;
      case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        if (mouseHeld_) {
          input.PushPointer({PointerPhase::kDrag, fromMouse(event.motion.x, event.motion.y), 0});
        } else {
          input.PushHover(fromMouse(event.motion.x, event.motion.y));
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
            !mouseHeld_) {
          break;
        }
        mouseHeld_ = false;
        input.PushPointer({PointerPhase::kRelease, fromMouse(event.button.x, event.button.y), 0});
        break;
      case SDL_FINGERDOWN:
        input.PushPointer({PointerPhase::kPress, fromTouch(event.tfinger.x, event.tfinger.y),
                           FingerPointer(event.tfinger.fingerId)});
        break;
      case SDL_FINGERMOTION:
        input.PushPointer({PointerPhase::kDrag, fromTouch(event.tfinger.x, event.tfinger.y),
                           FingerPointer(event.tfinger.fingerId)});
        break;
      case SDL_FINGERUP:
        input.PushPointer({PointerPhase::kRelease, fromTouch(event.tfinger.x, event.tfinger.y),
                           FingerPointer(event.tfinger.fingerId)});
        ReleaseFinger(event.tfinger.fingerId);
        break;
      case SDL_KEYUP:
        if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
          input.PushBackKeyReleased();
        }
        break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            engine_.SetFocus(true);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            engine_.SetFocus(false);
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            if (!minimised_) engine_.SetPaused(true);
            minimised_ = true;
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_SHOWN:
            if (minimised_) engine_.SetPaused(false);
            minimised_ = false;
            break;
          default:
            break;
        }
        break;
      default:
        break;
    }
  }
  SyncScreenSize();
}

}  // namespace engine
