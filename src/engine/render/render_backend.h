// RenderBackend: the drawing backend over an SDL renderer. Each frame it clears to the main
// camera's background, draws the world's renderers through the main camera, then the UI
// canvases, all from one atlas texture (generated sprites and the glyph cache) in as few
// SDL_RenderGeometry calls as the order allows (one, with a single texture). It does not
// present: the window does, after any screenshot, and only frames that were drawn. Without a
// backend attached nothing is drawn.
// Needs: an SDL renderer made by the caller (a window's, or a software one on a surface) that
// outlives the backend; SDL2_ttf and the font files for text.
#pragma once

#include <memory>
#include <string>

#include "engine/core/systems.h"

struct SDL_Renderer;

namespace engine {

class Engine;

/// What the last frame cost.
struct FrameStats {
  bool drawn = false;  // false when skipped as unchanged (see SkipUnchangedFrames)
  int drawCalls = 0;   // SDL_RenderGeometry calls
  int vertices = 0;
  int triangles = 0;
};

/// The font files text is drawn with.
struct FontFiles {
  std::string regular;
  std::string bold;

  /// The files the build found (on the build machine).
  static FontFiles BuiltIn();
};

class RenderBackend final : public RenderSystem {
 public:
  /// Draws `engine`'s scene into `target` and attaches itself as the engine's renderer.
  RenderBackend(Engine& engine, SDL_Renderer* target,
                const FontFiles& fonts = FontFiles::BuiltIn());
  /// Detaches itself if still attached.
  ~RenderBackend() override;
  RenderBackend(const RenderBackend&) = delete;
  RenderBackend& operator=(const RenderBackend&) = delete;

  /// False when the atlas texture could not be made (then frames only clear the screen).
  bool Ready() const;

  void Draw() override;

  /// When on, a frame whose triangles, background and atlas are those of the last drawn frame
  /// is not drawn at all (LastFrame().drawn is false): for a window, whose last presented frame
  /// stays on screen. Off by default: every frame draws.
  void SkipUnchangedFrames(bool skip);
  /// The next frame draws even if unchanged (the window was exposed or resized).
  void Redraw();

  const FrameStats& LastFrame() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
