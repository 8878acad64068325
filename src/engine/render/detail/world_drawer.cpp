/*
 * Turns sprites, text and bands placed in the world into coloured, textured triangles on the
 * frame's draw list. Each draw first checks that its sprite or glyph cache exists and otherwise
 * adds nothing. Sprites and text pass through a node's placement (local to world), then the camera
 * view (world to screen); bands are already in world units and are only projected. The view is
 * copied, but the list, atlas and scratch storage are references that must outlive the drawer.
 */
#include "engine/render/detail/world_drawer.h"

#include <cmath>

#include "engine/core/node.h"
#include "engine/render/detail/draw_atlas.h"
#include "engine/render/draw_list.h"
#include "engine/render/glyph_cache.h"

namespace engine {

namespace {

/// A node's world placement, with its rotation's sine and cosine worked out once.
struct Placement {
  Vec3 origin;
  float cos;
  float sin;
  Vec2 scale;

  Placement(const Node& node, Vec2 offset) {
    // The offset is added after the node's position, so the node's turn and scale do not affect
    // it.
    origin = node.Position() + Vec3{offset.x, offset.y, 0.0f};
    const float radians = node.Rotation() * kDegToRad;
    cos = std::cos(radians);
    sin = std::sin(radians);
    const Vec3 s = node.LossyScale();
    scale = {s.x, s.y};
  }

  // Scales, then turns about z, then moves. With scale (2, 1) and a 90 degree turn, local (1, 0)
  // lands 2 units above the origin.
  Vec3 ToWorld(Vec2 local) const {
    const float x = local.x * scale.x;
    const float y = local.y * scale.y;
    return {origin.x + x * cos - y * sin, origin.y + x * sin + y * cos, origin.z};
  }
};

}  // namespace

WorldDrawer::WorldDrawer(const CameraView& view, DrawList& list, const DrawAtlas& atlas,
                         DrawScratch& scratch)
    : view_(view), list_(list), atlas_(atlas), scratch_(scratch) {}

Vec2 WorldDrawer::Project(Vec3 world) const {
  return view_.WorldToScreen(world).XY();
}

void WorldDrawer::Sprite(int sprite, const Node& node, Vec2 offset, Vec2 size, Color color) {
  const UvRect* uv = atlas_.SpriteUv(sprite);
  if (uv == nullptr) return;
  const Placement at(node, offset);
  const float hx = size.x * 0.5f;
  const float hy = size.y * 0.5f;
  // Counter-clockwise from the lower left, the order AddQuad pairs with texture corners; another
  // order would turn or mirror the picture.
  const Vec2 corners[4] = {Project(at.ToWorld({-hx, -hy})), Project(at.ToWorld({hx, -hy})),
                           Project(at.ToWorld({hx, hy})), Project(at.ToWorld({-hx, hy}))};
  list_.AddQuad(corners, *uv, ToColor32(color));
}

void WorldDrawer::Text(std::string_view text, const Node& node, Vec2 offset, float fontSize,
                       TextAnchor anchor, bool bold, Color color) {
  GlyphCache* glyphs = atlas_.Glyphs();
  if (glyphs == nullptr || text.empty()) return;
  const Placement at(node, offset);
  // Rasterise at the size the text has on the screen; lay out in those pixels.
  const float ppu = view_.PixelsPerUnit(at.origin.z - view_.eye.z);
  // The absolute value keeps the size positive under a mirrored scale; ToWorld brings the
  // mirroring back.
  const float pixelSize = fontSize * std::fabs(at.scale.y) * ppu;
  // Written as a negation so that NaN is dropped too; it also keeps the division by pixelSize
  // below away from zero.
  if (!(pixelSize > 0.5f)) return;
  TextStyle style;
  style.pixelSize = pixelSize;
  style.bold = bold;
  style.anchor = anchor;
  LayoutText(*glyphs, text, style, scratch_.glyphs);
  // Pixels of the layout back to the node's unscaled units.
  const float toLocal = fontSize / pixelSize;
  const Color32 tint = ToColor32(color);
  for (const PlacedGlyph& g : scratch_.glyphs) {
    const float x0 = g.box.x * toLocal;
    const float y0 = g.box.y * toLocal;
    const float x1 = (g.box.x + g.box.width) * toLocal;
    const float y1 = (g.box.y + g.box.height) * toLocal;
    const Vec2 corners[4] = {Project(at.ToWorld({x0, y0})), Project(at.ToWorld({x1, y0})),
                             Project(at.ToWorld({x1, y1})), Project(at.ToWorld({x0, y1}))};
    list_.AddQuad(corners, g.uv, tint);
  }
}

void WorldDrawer::Band(const BandPoint* points, int count, int sprite) {
  const UvRect* uv = atlas_.SpriteUv(sprite);
  if (uv == nullptr || count < 2) return;
  const float v = (uv->v0 + uv->v1) * 0.5f;
  std::vector<Vertex>& band = scratch_.band;
  band.clear();
  for (int i = 0; i < count; ++i) {
    // The band's direction at this point, from its neighbours.
    const Vec3 before = points[i > 0 ? i - 1 : i].position;
    const Vec3 after = points[i + 1 < count ? i + 1 : i].position;
    Vec2 along = (after - before).XY();
    const float length = along.Length();
    if (length > 1e-6f) {
      along = along * (1.0f / length);
    } else {
      // Neighbours that coincide on the screen plane give no direction; a fixed one avoids
      // dividing by zero.
      along = {1.0f, 0.0f};
    }
    // The direction turned a quarter, half the width long: a band going right with width 2 gets
    // edges 1 unit above and below.
    const Vec2 side{-along.y * points[i].width * 0.5f, along.x * points[i].width * 0.5f};
    const Vec3 p = points[i].position;
    const Color32 c = ToColor32(points[i].color);
    band.push_back({Project({p.x + side.x, p.y + side.y, p.z}), c, {uv->u0, v}});
    band.push_back({Project({p.x - side.x, p.y - side.y, p.z}), c, {uv->u1, v}});
  }
  list_.AddBand(band.data(), static_cast<int>(band.size()));
}

}  // namespace engine
