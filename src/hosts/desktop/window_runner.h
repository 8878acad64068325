// The desktop's drawing loop: makes an engine, a render target (a window, or a software surface
// with no window and no display), the drawing backend and the window's event source, lets the
// caller build the scene, then runs frames until the engine asks to quit or a frame count is
// reached, and can write the last frame as a PNG. The game and test programs share it.
#pragma once

#include <functional>
#include <string>

namespace engine {
class Engine;
class Window;
}  // namespace engine

namespace dribo::desktop {

struct DrawingRun {
  /// Draw with SDL's software renderer into a surface: no window, no display, no video driver.
  bool offscreen = false;
  /// Offscreen: the surface in pixels. Window: its size in display units (0: fit the display).
  int width = 0;
  int height = 0;
  /// Frames to run; -1 runs until the engine asks to quit (or the window is closed).
  int frames = -1;
  /// Every frame counts 1/60 s instead of the measured time.
  bool fixedFrameTime = false;
  /// When set, the last frame is written here as a PNG.
  std::string screenshotPath;
  /// When set, gives the time step of each frame from the measured one (a replay's recorded
  /// steps; a recording notes them).
  std::function<float(engine::Engine&, float measured)> frameSeconds;
  /// The window passes on nothing but its closing (the player watches a replay).
  bool watchOnly = false;
  /// Called after each frame is drawn, before it is shown (frame counts from 1). The window is
  /// null offscreen. For tests: resizing, reading state.
  std::function<void(engine::Engine&, engine::Window*, int frame)> afterFrame;
  /// Called once the loop has ended, while the engine still stands.
  std::function<void(engine::Engine&)> atEnd;
};

/// Builds the scene into a fresh engine before its first frame.
using SceneBuilder = std::function<void(engine::Engine&)>;

/// Runs the loop; returns the process exit code (0, or 1 when the target or screenshot failed).
int RunDrawing(const DrawingRun& run, const SceneBuilder& build);

}  // namespace dribo::desktop
