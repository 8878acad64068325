#include "engine/render/render_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/detail/draw_atlas.h"
#include "engine/render/detail/ui_pass.h"
#include "engine/render/detail/world_drawer.h"
#include "engine/render/draw_list.h"
#include "engine/render/glyph_cache.h"
#include "engine/render/render_world.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_sheet.h"

#ifndef DRIBO_SPRITE_SHEET_FILE
#define DRIBO_SPRITE_SHEET_FILE ""
#endif

namespace engine {

static_assert(sizeof(Vertex) == sizeof(SDL_Vertex), "Vertex must match SDL_Vertex");
static_assert(offsetof(Vertex, position) == offsetof(SDL_Vertex, position));
static_assert(offsetof(Vertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, uv) == offsetof(SDL_Vertex, tex_coord));

namespace {

// One texture holds the sprites (top rows) and the glyphs (the rest): every frame draws from it
// alone, so images and labels may interleave freely without breaking the batch. A renderer that
// cannot hold that size gets the largest square it can, down to the smallest the sprites need.
// SDL's software renderer clears every byte of a texture it makes, so there the atlas is half as
// tall: room for the sprites and a screenful of glyphs (a full glyph area is emptied and refilled
// at the next frame), at half the start-up cost. Power-of-two sizes keep texel fractions exact.
// The usual size is kAtlasWidth square (sprite_sheet.h), the width the build paints the sheet for.
constexpr int kSmallestAtlas = 1024;
constexpr int kSoftwareAtlasHeight = 1024;

struct AtlasSize {
  int width;
  int height;
};

AtlasSize AtlasSizeFor(SDL_Renderer* target) {
  SDL_RendererInfo info{};
  if (target == nullptr || SDL_GetRendererInfo(target, &info) != 0) {
    return {kAtlasWidth, kAtlasWidth};
  }
  int size = kAtlasWidth;
  if (info.max_texture_width > 0) size = std::min(size, info.max_texture_width);
  if (info.max_texture_height > 0) size = std::min(size, info.max_texture_height);
  size = std::max(size, kSmallestAtlas);
  const bool software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  return {size, software ? std::min(size, kSoftwareAtlasHeight) : size};
}
constexpr Color kNoCameraBackground{0.05f, 0.06f, 0.09f, 1.0f};

// The sheet the build painted when it is there and as wide; otherwise (and in the page, whose
// build paints none) painted now.
SpriteSheet SheetFor(int width, Log& log) {
  constexpr const char* kFile = DRIBO_SPRITE_SHEET_FILE;
  if (*kFile != '\0') {
    std::string error;
    if (auto read = ReadSpriteSheet(kFile, width, error)) return std::move(*read);
    if (!error.empty()) log.Warning("RenderBackend: {}; painting the sprites instead", error);
  }
  return GenerateSpriteSheet(width);
}

}  // namespace

struct RenderBackend::Impl {
  Engine& engine;
  SDL_Renderer* target;
  SDL_Texture* texture = nullptr;
  AtlasSize atlasSize;
  SpriteSheet sheet;
  std::unique_ptr<GlyphCache> glyphs;
  std::unique_ptr<DrawAtlas> atlas;
  DrawList list;
  DrawList shown;  // the last frame drawn, to tell whether the next one changes anything
  Color32 shownBackground;
  std::uint64_t atlasUploads = 0;  // glyph uploads so far; new glyphs change what quads show
  std::uint64_t shownAtlasUploads = 0;
  bool skipUnchanged = false;
  bool redraw = true;
  DrawScratch scratch;
  UiPass ui;
  FrameStats stats;

  Impl(Engine& e, SDL_Renderer* t, const FontFiles& fonts)
      : engine(e),
        target(t),
        atlasSize(AtlasSizeFor(t)),
        sheet(SheetFor(atlasSize.width, e.GetLog())) {
    Log& log = engine.GetLog();
    if (target == nullptr) {
      log.Error("RenderBackend: no SDL renderer to draw into");
      return;
    }
    texture = SDL_CreateTexture(target, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                atlasSize.width, atlasSize.height);
    if (texture == nullptr) {
      log.Error("RenderBackend: cannot make the atlas texture: {}", SDL_GetError());
      return;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // The rest of the texture is never cleared: quads sample only the sprites' rectangle and the
    // glyphs' cells, each uploaded whole with its transparent border.
    const SDL_Rect sprites{0, 0, sheet.Width(), sheet.Height()};
    SDL_UpdateTexture(texture, &sprites, sheet.Pixels().data(), sheet.Width() * 4);
    const PixelRect glyphArea{0, sheet.Height(), atlasSize.width,
                              atlasSize.height - sheet.Height()};
    glyphs = std::make_unique<GlyphCache>(
        log, glyphArea, atlasSize.width, atlasSize.height,
        [this](const PixelRect& r, const std::uint8_t* rgba) {
          const SDL_Rect rect{r.x, r.y, r.width, r.height};
          SDL_UpdateTexture(texture, &rect, rgba, r.width * 4);
          ++atlasUploads;
        },
        fonts.regular, fonts.bold);
    atlas = std::make_unique<DrawAtlas>(sheet, atlasSize.width, atlasSize.height, glyphs.get());
  }

  ~Impl() {
    glyphs.reset();
    if (texture != nullptr) SDL_DestroyTexture(texture);
  }

  void Draw() {
    stats = {};
    const Screen& screen = engine.GetScreen();
    const float width = static_cast<float>(screen.Width());
    const float height = static_cast<float>(screen.Height());
    if (target == nullptr) return;
    RenderWorld* world = engine.Find<RenderWorld>();
    Camera* camera = world != nullptr ? world->MainCamera() : nullptr;
    const Color32 background =
        ToColor32(camera != nullptr ? camera->backgroundColor : kNoCameraBackground);

    list.Begin(width, height);
    if (texture != nullptr) {
      glyphs->BeginFrame();
      if (camera != nullptr) {
        WorldDrawer drawer(camera->View(), list, *atlas, scratch);
        for (Renderer* renderer : world->DrawOrder()) {
          engine.GetScene().Guard([&] { renderer->Submit(drawer); });
        }
      }
      ui.Draw(engine.GetScene(), *atlas, list, scratch, engine.GetLog());
    }
    if (skipUnchanged && !redraw && background == shownBackground &&
        atlasUploads == shownAtlasUploads && list.SameAs(shown)) {
      return;
    }
    if (skipUnchanged) {
      // Only a backend that skips frames compares them; others keep no copy.
      redraw = false;
      shown = list;  // copies into storage kept from frame to frame
      shownBackground = background;
      shownAtlasUploads = atlasUploads;
    }
    stats.drawn = true;

    SDL_SetRenderDrawColor(target, background.r, background.g, background.b, 255);
    SDL_RenderClear(target);
    if (list.Empty()) return;
    const auto& vertices = list.Vertices();
    const auto& indices = list.Indices();
    if (SDL_RenderGeometry(target, texture, reinterpret_cast<const SDL_Vertex*>(vertices.data()),
                           static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size())) != 0) {
      engine.GetLog().Error("RenderBackend: drawing failed: {}", SDL_GetError());
    }
    stats.drawCalls = 1;
    stats.vertices = static_cast<int>(vertices.size());
    stats.triangles = static_cast<int>(indices.size() / 3);
  }
};

FontFiles FontFiles::BuiltIn() {
  return {DRIBO_FONT_FILE, DRIBO_BOLD_FONT_FILE};
}

RenderBackend::RenderBackend(Engine& engine, SDL_Renderer* target, const FontFiles& fonts)
    : impl_(std::make_unique<Impl>(engine, target, fonts)) {
  engine.AttachRenderer(this);
}

RenderBackend::~RenderBackend() {
  if (impl_->engine.Renderer() == this) impl_->engine.AttachRenderer(nullptr);
}

bool RenderBackend::Ready() const {
  return impl_->texture != nullptr;
}

void RenderBackend::Draw() {
  impl_->Draw();
}

void RenderBackend::SkipUnchangedFrames(bool skip) {
  impl_->skipUnchanged = skip;
  impl_->redraw = true;  // the last frame kept (if any) may be from before skipping began
}

void RenderBackend::Redraw() {
  impl_->redraw = true;
}

const FrameStats& RenderBackend::LastFrame() const {
  return impl_->stats;
}

}  // namespace engine
