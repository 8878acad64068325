// WindowEvents: the window's SDL events turned into the engine's: mouse and touch become
// pointer events (screen pixels, origin lower left, y up, scaled from window units to drawable
// pixels); Escape (or Android's back) released is the back key; focus gained or lost,
// minimised or restored and quit reach the engine; a resize sets the engine's screen size to the
// drawable size (an empty window keeps the last size).
// Needs: the engine and its Input extension (install with Input::SetSource), and the Window.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/input/input.h"

union SDL_Event;
struct SDL_KeyboardEvent;
struct SDL_MouseButtonEvent;
struct SDL_MouseMotionEvent;
struct SDL_TouchFingerEvent;
struct SDL_WindowEvent;

namespace engine {

class Engine;
class Window;

class WindowEvents final : public Input::Source {
 public:
  /// Becomes `engine`'s input source; `window` outlives this.
  WindowEvents(Engine& engine, Window& window);
  ~WindowEvents() override;

  void Pump(Input& input) override;

  /// Sets the engine's screen to the window's drawable size when it changed and is not empty.
  void SyncScreenSize();
  bool Minimised() const { return minimised_; }

 private:
  struct PointerSpace;

  void Dispatch(const SDL_Event& event, Input& input, const PointerSpace& space);
  void OnMouseButton(const SDL_MouseButtonEvent& button, Input& input, const PointerSpace& space);
  void OnMouseMotion(const SDL_MouseMotionEvent& motion, Input& input, const PointerSpace& space);
  void OnFinger(const SDL_TouchFingerEvent& finger, Input& input, const PointerSpace& space);
  static void OnKeyUp(const SDL_KeyboardEvent& key, Input& input);
  void OnWindowEvent(const SDL_WindowEvent& window);

  int FingerPointer(std::int64_t finger);
  void ReleaseFinger(std::int64_t finger);

  Engine& engine_;
  Window& window_;
  std::vector<std::int64_t> fingers_;  // pointer id - 1 is the index; 0 is the mouse
  bool mouseHeld_ = false;
  bool minimised_ = false;
};

}  // namespace engine
