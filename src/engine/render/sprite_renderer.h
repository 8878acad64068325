// SpriteRenderer: draws one generated sprite (sprite_names.h) in the world, centred on its node,
// `size` world units large before the node's scale, tinted by `color`. Colours for numbers and
// effects come from hue, saturation and value (ColorFromHsv).
// Needs: the RenderWorld extension (joined when created).
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/render/color.h"
#include "engine/render/renderer.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(std::string sprite) { SetSprite(std::move(sprite)); }

  /// Tint; the sprites are white, so this is the colour they show.
  Color color;
  /// Width and height in world units before the node's scale.
  Vec2 size{1.0f, 1.0f};

  const std::string& Sprite() const { return sprite_; }
  /// Switches the sprite; an unknown name is logged when it is first drawn and draws nothing.
  void SetSprite(std::string sprite);

  void Submit(WorldDrawer& drawer) override;

 private:
  std::string sprite_;
  int index_ = -1;
  bool warned_ = false;
};

}  // namespace engine
