// The drawing loop: makes an engine, a render target (a window, or a software surface with no
// window and no display), the drawing backend and the window's event source, lets the caller
// build the scene, then runs frames until the engine asks to quit or a frame count is reached,
// and can write the last frame as a PNG. The game and test programs share it; the desktop runs
// its frames in a loop of its own (RunDrawing), the page hands them to the browser
// (DrawingLoop::Step).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/render/render_backend.h"

namespace engine {
class Engine;
class FramePacer;
class RenderTarget;
class Window;
class WindowEvents;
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
  /// Called with the fresh engine before anything uses it (a host's log echo).
  std::function<void(engine::Engine&)> onEngine;
  /// The font files text is drawn with.
  engine::FontFiles fonts = engine::FontFiles::BuiltIn();
  /// Called after each frame is drawn, before it is shown (frame counts from 1). The window is
  /// null offscreen. For tests: resizing, reading state.
  std::function<void(engine::Engine&, engine::Window*, int frame)> afterFrame;
  /// Called once the loop has ended, while the engine still stands.
  std::function<void(engine::Engine&)> atEnd;
};

/// Builds the scene into a fresh engine before its first frame.
using SceneBuilder = std::function<void(engine::Engine&)>;

/// The loop's state and its body, one frame at a time.
class DrawingLoop {
 public:
  /// Opens the target and builds the scene; Ready() says whether the target opened.
  DrawingLoop(const DrawingRun& run, const SceneBuilder& build);
  ~DrawingLoop();
  DrawingLoop(const DrawingLoop&) = delete;
  DrawingLoop& operator=(const DrawingLoop&) = delete;

  bool Ready() const { return target_ != nullptr; }
  engine::Engine& Engine() { return *engine_; }
  engine::Window* Window() const { return window_; }

  /// One frame: input, update and drawing, the caller's afterFrame, the screenshot on the last
  /// frame, present (a window presents only frames in which something drawn changed). Without
  /// `draw` the frame is run but neither drawn nor presented (frames run faster than shown). False
  /// once the run is over: atEnd has then been called and nothing more is run.
  bool Step(bool draw = true);
  /// Switches between fixed 1/60 s frames and measured ones from the next Step on.
  void SetFixedFrameTime(bool fixed) { run_.fixedFrameTime = fixed; }
  /// Seconds the caller should wait before the next Step (frame pacing of a window).
  float SleepSeconds();
  /// 0, or 1 when the target or the screenshot failed.
  int ExitCode() const { return Ready() && ok_ ? 0 : 1; }

 private:
  /// The run is over: the caller's atEnd and the frame counts' log line.
  void End();

  DrawingRun run_;
  std::unique_ptr<engine::Engine> engine_;  // first: goes after everything that uses it
  std::unique_ptr<engine::RenderTarget> target_;
  engine::Window* window_ = nullptr;
  std::unique_ptr<engine::RenderBackend> backend_;
  std::unique_ptr<engine::WindowEvents> events_;
  std::unique_ptr<engine::FramePacer> pacer_;
  bool skipUnchanged_ = false;
  bool presented_ = false;  // the last frame was presented
  double last_ = 0.0;
  double frameStart_ = 0.0;
  int frame_ = 0;
  int presents_ = 0;
  bool over_ = false;
  bool ok_ = true;
};

/// Runs the loop to its end; returns the process exit code (0, or 1 when the target or the
/// screenshot failed).
int RunDrawing(const DrawingRun& run, const SceneBuilder& build);

}  // namespace dribo::desktop
