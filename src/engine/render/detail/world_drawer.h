// WorldDrawer: what world renderers draw with during one frame. It projects world points through
// the main camera's view and adds the triangles to the frame's draw list.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/text_layout.h"

namespace engine {

class DrawAtlas;
class DrawList;
class Node;

/// A point of a band (a trail): world position, full width in world units, colour.
struct BandPoint {
  Vec3 position;
  float width;
  Color color;
};

/// Storage the drawers reuse from frame to frame.
struct DrawScratch {
  std::vector<PlacedGlyph> glyphs;
  std::vector<Vertex> band;
};

class WorldDrawer {
 public:
  WorldDrawer(const CameraView& view, DrawList& list, const DrawAtlas& atlas, DrawScratch& scratch);

  const CameraView& View() const { return view_; }

  /// Sprite `sprite` (see FindSprite) stretched over a `size` box centred `offset` world units
  /// from `node`, turned and scaled with it. Unknown sprites draw nothing.
  void Sprite(int sprite, const Node& node, Vec2 offset, Vec2 size, Color color);
  /// `text` with its em size `fontSize` world units, placed `offset` world units from `node` by
  /// `anchor`, turned and scaled with it.
  void Text(std::string_view text, const Node& node, Vec2 offset, float fontSize, TextAnchor anchor,
            bool bold, Color color);
  /// A band through `count` points (oldest first), textured across with `sprite`'s middle row.
  void Band(const BandPoint* points, int count, int sprite);

 private:
  Vec2 Project(Vec3 world) const;

  CameraView view_;
  DrawList& list_;
  const DrawAtlas& atlas_;
  DrawScratch& scratch_;
};

}  // namespace engine
