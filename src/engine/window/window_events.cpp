/*
 * Feeds SDL events into the engine's input, focus, pause, quit and screen size. The object
 * registers itself as the Input source on construction and withdraws on destruction. Pump drains
 * the SDL queue through Dispatch, which hands each kind of event to its handler, and then syncs
 * the screen size. Pointer id 0 is the mouse; fingers get ids from 1, taken from their slot in
 * fingers_.
 */
#include "engine/window/window_events.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/window/render_target.h"

namespace engine {

WindowEvents::WindowEvents(Engine& engine, Window& window) : engine_(engine), window_(window) {
  engine_.Get<Input>().SetSource(this);
  // Sets the screen size before the first Pump.
  SyncScreenSize();
}

WindowEvents::~WindowEvents() {
  if (Input* input = engine_.Find<Input>()) input->SetSource(nullptr);
}

void WindowEvents::SyncScreenSize() {
  const PixelSize size = window_.DrawableSize();
  // An empty drawable leaves the last good size in place.
  if (size.width < 1 || size.height < 1) return;
  Screen& screen = engine_.GetScreen();
  if (screen.Width() != size.width || screen.Height() != size.height) {
    screen.SetSize(size.width, size.height);
  }
}

// Gives a finger the same small id for as long as it is down. With fingers A and B down as 1 and
// 2, lifting A frees its slot, so the next finger becomes 1 while B stays 2. A finger not seen
// before gets a slot whatever its event is.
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
  // The slot is marked free with -1, not erased, because erasing it would shift the ids of the
  // fingers after it.
  if (it != fingers_.end()) *it = -1;
}

// Pointer positions as the engine wants them, for the window's size at the start of one pump.
struct WindowEvents::PointerSpace {
  // Drawable pixels per window unit, and the drawable size.
  float sx = 1;
  float sy = 1;
  float width = 0;
  float height = 0;

  explicit PointerSpace(const Window& window) {
    const PixelSize drawable = window.DrawableSize();
    const PixelSize windowSize = window.Size();
    // A zero window size keeps the factor at 1 and avoids a division by zero.
    if (windowSize.width > 0) {
      sx = static_cast<float>(drawable.width) / static_cast<float>(windowSize.width);
    }
    if (windowSize.height > 0) {
      sy = static_cast<float>(drawable.height) / static_cast<float>(windowSize.height);
    }
    width = static_cast<float>(drawable.width);
    height = static_cast<float>(drawable.height);
  }

  // Window units, origin upper left, to drawable pixels, origin lower left.
  Vec2 FromMouse(int x, int y) const {
    // The added half aims at the centre of the window unit. With a drawable of 800x600 for a
    // 400x300 window, the mouse at (0, 0) maps to (1, 599).
    return Vec2{(static_cast<float>(x) + 0.5f) * sx, height - (static_cast<float>(y) + 0.5f) * sy};
  }
  // Touch positions are fractions of the window.
  Vec2 FromTouch(float x, float y) const { return Vec2{x * width, height - y * height}; }
};

void WindowEvents::Pump(Input& input) {
  // Measured once, so all events of this pump are converted with the same sizes even if a resize
  // is among them.
  const PointerSpace space(window_);
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) Dispatch(event, input, space);
  // Comes after the queue is drained, so that a resize handled in this pump shows in the screen
  // size straight away.
  SyncScreenSize();
}

void WindowEvents::Dispatch(const SDL_Event& event, Input& input, const PointerSpace& space) {
  switch (event.type) {
    case SDL_QUIT:
      engine_.RequestQuit();
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      OnMouseButton(event.button, input, space);
      break;
    case SDL_MOUSEMOTION:
      OnMouseMotion(event.motion, input, space);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      OnFinger(event.tfinger, input, space);
      break;
    case SDL_KEYUP:
      OnKeyUp(event.key, input);
      break;
    case SDL_WINDOWEVENT:
      OnWindowEvent(event.window);
      break;
    default:
      break;
  }
}

void WindowEvents::OnMouseButton(const SDL_MouseButtonEvent& button, Input& input,
                                 const PointerSpace& space) {
  // Touches also arrive as mouse events; they are taken as fingers instead.
  if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return;
  if (button.type == SDL_MOUSEBUTTONDOWN) {
    mouseHeld_ = true;
    input.PushPointer({PointerPhase::kPress, space.FromMouse(button.x, button.y), 0});
  } else if (mouseHeld_) {
    // Reached only after a press seen here; a release without one is dropped, so Input gets no
    // unmatched mouse release from this handler.
    mouseHeld_ = false;
    input.PushPointer({PointerPhase::kRelease, space.FromMouse(button.x, button.y), 0});
  }
}

void WindowEvents::OnMouseMotion(const SDL_MouseMotionEvent& motion, Input& input,
                                 const PointerSpace& space) {
  if (motion.which == SDL_TOUCH_MOUSEID) return;
  // The held flag decides between a drag of pointer 0 and a plain hover, which carries no pointer
  // id.
  if (mouseHeld_) {
    input.PushPointer({PointerPhase::kDrag, space.FromMouse(motion.x, motion.y), 0});
  } else {
    input.PushHover(space.FromMouse(motion.x, motion.y));
  }
}

void WindowEvents::OnFinger(const SDL_TouchFingerEvent& finger, Input& input,
                            const PointerSpace& space) {
  const PointerPhase phase = finger.type == SDL_FINGERDOWN ? PointerPhase::kPress
                             : finger.type == SDL_FINGERUP ? PointerPhase::kRelease
                                                           : PointerPhase::kDrag;
  input.PushPointer({phase, space.FromTouch(finger.x, finger.y), FingerPointer(finger.fingerId)});
  // The slot is freed only after the release has been pushed. Freed earlier, FingerPointer would
  // not find the finger and would claim a slot again that nothing then frees.
  if (phase == PointerPhase::kRelease) ReleaseFinger(finger.fingerId);
}

void WindowEvents::OnKeyUp(const SDL_KeyboardEvent& key, Input& input) {
  // Escape and the mobile back key are treated alike, and act on release rather than on press.
  if (key.keysym.sym == SDLK_ESCAPE || key.keysym.sym == SDLK_AC_BACK) input.PushBackKeyReleased();
}

void WindowEvents::OnWindowEvent(const SDL_WindowEvent& window) {
  switch (window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      engine_.SetFocus(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      engine_.SetFocus(false);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      // The flag lets a repeated minimise event pause only once.
      if (!minimised_) engine_.SetPaused(true);
      minimised_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      // Several events can announce the return, and some also arrive without a minimise before
      // them. Resuming only when minimised_ is set keeps those from lifting a pause made
      // elsewhere.
      if (minimised_) engine_.SetPaused(false);
      minimised_ = false;
      break;
    default:
      break;
  }
}

}  // namespace engine
