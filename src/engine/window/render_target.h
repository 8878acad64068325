// RenderTarget: where a frame is drawn: a window on the display (Window) or a software surface
// with no window and no display (OffscreenTarget, for headless screenshots). Each owns its SDL
// renderer; the drawing backend draws into it, the runner presents it.
// Needs: SDL2 (inside the .cpp files only).
#pragma once

#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

class Log;
struct PixelImage;

struct PixelSize {
  int width = 0;
  int height = 0;
};

class RenderTarget {
 public:
  virtual ~RenderTarget() = default;
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  /// The SDL renderer that draws into this target; lives as long as the target.
  SDL_Renderer* Sdl() const { return renderer_; }
  /// The size drawn, in pixels (a window's drawable size, which HiDPI makes larger than its size).
  PixelSize DrawableSize() const;
  /// Copies what has been drawn this frame (before Present) into `out`.
  bool Capture(PixelImage& out, Log& log) const;
  /// Shows the frame (a window waits for the display's refresh when vsync is on).
  virtual void Present() {}

 protected:
  RenderTarget() = default;
  SDL_Renderer* renderer_ = nullptr;
};

/// A software renderer drawing into a surface in memory: needs no display and no video driver.
class OffscreenTarget final : public RenderTarget {
 public:
  /// A `width` x `height` pixel surface (sizes below 1 count as 1); nullptr with a logged error
  /// when it cannot be made.
  static std::unique_ptr<OffscreenTarget> Create(int width, int height, Log& log);
  ~OffscreenTarget() override;

  /// Completes the frame's queued drawing on the surface.
  void Present() override;

 private:
  OffscreenTarget() = default;
  SDL_Surface* surface_ = nullptr;
};

struct WindowSettings {
  std::string title = "Dribo";
  /// Window size in the display's units; 0 fits a 9:16 portrait window to the display.
  int width = 0;
  int height = 0;
  bool vsync = true;
};

/// A resizable, HiDPI-aware window with an accelerated renderer (software when there is none).
class Window final : public RenderTarget {
 public:
  /// Opens the window (starting SDL's video); nullptr with a logged error when it cannot.
  static std::unique_ptr<Window> Open(const WindowSettings& settings, Log& log);
  ~Window() override;

  void Present() override;
  SDL_Window* SdlWindow() const { return window_; }
  /// Whether presenting waits for the display's refresh.
  bool VsyncOn() const { return vsync_; }
  /// The window's size in the display's units (mouse coordinates use them).
  PixelSize Size() const;
  /// Resizes the window (display units); sizes below 1 count as 1.
  void SetSize(int width, int height);
  bool Minimised() const;

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  bool vsync_ = false;
};

/// The default window size for a display whose usable area is `usableWidth` x `usableHeight`:
/// 85 % of its height at 9:16, narrowed to fit its width.
PixelSize FitPortrait(int usableWidth, int usableHeight);

}  // namespace engine
