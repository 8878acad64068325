/*
 * Turns the scene's UI into quads, canvas by canvas. Draw keeps pointers to its arguments,
 * FindCanvases collects and sorts the enabled canvases, and DrawCanvas walks the nodes of one
 * canvas, passing group alpha down and sending images and texts to DrawImage and DrawText. Quads
 * are added back to front, so the order of both walks decides what covers what. The drawing
 * methods rely on the pointers set by Draw, and the canvas list and the two stacks are members
 * refilled on use.
 */
#include "engine/render/detail/ui_pass.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/detail/draw_atlas.h"
#include "engine/render/detail/world_drawer.h"
#include "engine/render/draw_list.h"
#include "engine/render/glyph_cache.h"
#include "engine/render/sprite_sheet.h"
#include "engine/render/text_layout.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

/// A graphic's colour as drawn: its own colour times its state tint, alpha times the groups'.
Color DrawColor(const Graphic& graphic, float groupAlpha) {
  const Color c = graphic.GetColor();
  const Color t = graphic.TintColor();
  return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a * groupAlpha};
}

// Returns the first match in component order, enabled or not; callers check Enabled() where it
// matters.
template <class T>
T* FindOn(const Node& node) {
  for (int i = 0; i < node.ComponentCount(); ++i) {
    if (auto* found = dynamic_cast<T*>(node.ComponentAt(i))) return found;
  }
  return nullptr;
}

/// The screen pixels per canvas unit at `node`, with every scale between it and its canvas.
float PixelScale(const Node& node) {
  const ui::RectPlacement placed = ui::PlaceInCanvas(node);
  // Without a canvas the scale is 0, which reduces slice borders and text size to 0.
  if (placed.canvas == nullptr) return 0.0f;
  return placed.canvas->ScaleFactor() * placed.scale.y;
}

}  // namespace

void UiPass::FindCanvases(Scene& scene) {
  canvases_.clear();
  walk_.clear();
  // Pushed last to first, so that the stack hands the roots back in scene order.
  for (int i = scene.RootCount() - 1; i >= 0; --i) walk_.push_back(scene.Root(i));
  int found = 0;
  while (!walk_.empty()) {
    Node* node = walk_.back();
    walk_.pop_back();
    // Skipping here also skips the children, which are never pushed.
    if (!node->ActiveInHierarchy()) continue;
    if (Canvas* canvas = FindOn<Canvas>(*node); canvas != nullptr && canvas->Enabled()) {
      canvases_.push_back({canvas->sortingOrder, found++, canvas});
    }
    for (int c = node->ChildCount() - 1; c >= 0; --c) walk_.push_back(node->Child(c));
  }
  std::sort(canvases_.begin(), canvases_.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
    // std::sort is not stable, so the order of discovery breaks ties; canvases with equal
    // sortingOrder would otherwise be free to swap places.
    return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.found < b.found;
  });
}

void UiPass::Draw(Scene& scene, const DrawAtlas& atlas, DrawList& list, DrawScratch& scratch,
                  Log& log) {
  atlas_ = &atlas;
  list_ = &list;
  scratch_ = &scratch;
  log_ = &log;
  FindCanvases(scene);
  for (const CanvasEntry& entry : canvases_) DrawCanvas(*entry.canvas);
}

void UiPass::DrawCanvas(Canvas& canvas) {
  Node& root = canvas.GetNode();
  visits_.clear();
  // Alpha starts at 1 here, so groups on nodes above the canvas do not fade it.
  visits_.push_back({&root, 1.0f});
  while (!visits_.empty()) {
    const Visit visit = visits_.back();
    visits_.pop_back();
    Node& node = *visit.node;
    float alpha = visit.alpha;
    // Groups are gathered in a pass of their own before any drawing, so a group fades graphics on
    // its own node wherever it stands among the components. A group of 0.5 inside another of 0.5
    // gives 0.25.
    for (int i = 0; i < node.ComponentCount(); ++i) {
      if (auto* group = dynamic_cast<CanvasGroup*>(node.ComponentAt(i));
          group != nullptr && group->Enabled()) {
        alpha *= group->Alpha();
      }
    }
    for (int i = 0; i < node.ComponentCount(); ++i) {
      Component* component = node.ComponentAt(i);
      if (!component->Enabled()) continue;
      if (auto* image = dynamic_cast<Image*>(component)) {
        DrawImage(*image, alpha);
      } else if (auto* text = dynamic_cast<Text*>(component)) {
        DrawText(*text, alpha);
      }
    }
    // Reversed for the stack: the first child is drawn first, with its whole subtree, and later
    // siblings cover it.
    for (int c = node.ChildCount() - 1; c >= 0; --c) {
      Node* child = node.Child(c);
      // A child with a canvas is left to FindCanvases, or it would be drawn twice. This holds for
      // a disabled canvas too, so graphics below it stay hidden unless they belong to a nested
      // enabled one.
      if (!child->ActiveSelf() || FindOn<Canvas>(*child) != nullptr) continue;
      visits_.push_back({child, alpha});
    }
  }
}

bool UiPass::KnownSprite(int index, const std::string& name) {
  if (index >= 0) return true;
  // Remembers the name so that a missing sprite is logged once and not on each draw.
  if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
    warned_.push_back(name);
    log_->Warning("Image: no sprite called '{}'", name);
  }
  return false;
}

void UiPass::DrawImage(const Image& image, float alpha) {
  const RectTransform* rt = image.GetNode().GetComponent<RectTransform>();
  if (rt == nullptr) return;
  const Rect rect = rt->ScreenRect();
  const Color color = DrawColor(image, alpha);
  if (rect.width <= 0.0f || rect.height <= 0.0f || color.a <= 0.0f) return;
  const Color32 tint = ToColor32(color);
  if (image.Sprite().empty()) {
    list_->AddQuad(rect, atlas_->WhiteUv(), tint);
    return;
  }
  const int sprite = FindSprite(image.Sprite());
  if (!KnownSprite(sprite, image.Sprite())) return;
  const UvRect& uv = *atlas_->SpriteUv(sprite);
  const int texels = atlas_->SpriteBorder(sprite);
  if (!image.sliced || texels <= 0) {
    list_->AddQuad(rect, uv, tint);
    return;
  }
  // Nine pieces: corners keep their size, edges stretch one way, the middle both.
  const float border = std::min(
      {image.sliceBorder * PixelScale(image.GetNode()), rect.width * 0.5f, rect.height * 0.5f});
  // The border has two sizes: texels in the atlas, fixed by the sprite, and screen pixels, set by
  // sliceBorder and the canvas scale.
  const float tu = static_cast<float>(texels) * atlas_->Texel().x;
  const float tv = static_cast<float>(texels) * atlas_->Texel().y;
  // A rectangle at x 100, 200 wide with border 20, is cut at 100, 120, 280 and 300.
  const float xs[4] = {rect.x, rect.x + border, rect.x + rect.width - border, rect.x + rect.width};
  const float ys[4] = {rect.y, rect.y + border, rect.y + rect.height - border,
                       rect.y + rect.height};
  const float us[4] = {uv.u0, uv.u0 + tu, uv.u1 - tu, uv.u1};
  const float vs[4] = {uv.v1, uv.v1 - tv, uv.v0 + tv, uv.v0};  // bottom to top, as ys
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const Rect piece{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
      // In a small rectangle the border is capped at half the side, which leaves the middle pieces
      // without width or height.
      if (piece.width <= 0.0f || piece.height <= 0.0f) continue;
      // Screen y runs up and v runs down, so the piece's upper edge, row + 1, supplies the first
      // v.
      list_->AddQuad(piece, {us[column], vs[row + 1], us[column + 1], vs[row]}, tint);
    }
  }
}

void UiPass::DrawText(const Text& text, float alpha) {
  GlyphCache* glyphs = atlas_->Glyphs();
  const RectTransform* rt = text.GetNode().GetComponent<RectTransform>();
  if (glyphs == nullptr || rt == nullptr || text.GetText().empty()) return;
  const Color color = DrawColor(text, alpha);
  if (color.a <= 0.0f) return;
  const Rect rect = rt->ScreenRect();
  TextStyle style;
  // Sized in screen pixels, so glyphs are laid out at the scale they are drawn.
  style.pixelSize = text.fontSize * PixelScale(text.GetNode());
  style.bold = text.bold;
  style.anchor = text.alignment;
  style.wrapWidth = text.wrap ? rect.width : 0.0f;
  // The scratch buffer is shared between texts, so these glyphs are turned into quads before the
  // next layout.
  LayoutText(*glyphs, text.GetText(), style, scratch_->glyphs);
  // Glyph boxes are relative to this anchor: a horizontal fraction of 0.5 in a rectangle at x 100,
  // 200 wide, puts it at 200.
  const Vec2 at{rect.x + rect.width * HorizontalFraction(text.alignment),
                rect.y + rect.height * VerticalFraction(text.alignment)};
  const Color32 tint = ToColor32(color);
  for (const PlacedGlyph& g : scratch_->glyphs) {
    list_->AddQuad(Rect{at.x + g.box.x, at.y + g.box.y, g.box.width, g.box.height}, g.uv, tint);
  }
}

}  // namespace engine
