/*
 * Looks the sprite name up once in SetSprite, so Submit draws by index without searching each
 * frame.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/engine.h"
#include "engine/render/detail/world_drawer.h"
#include "engine/render/sprite_sheet.h"

namespace engine {

void SpriteRenderer::SetSprite(std::string sprite) {
  sprite_ = std::move(sprite);
  index_ = FindSprite(sprite_);
  warned_ = false;
}

void SpriteRenderer::Submit(WorldDrawer& drawer) {
  if (index_ < 0) {
    // An unknown name warns once, not every frame, until SetSprite resets warned_; an empty one
    // stays silent.
    if (!warned_ && !sprite_.empty()) {
      GetEngine().GetLog().Warning("SpriteRenderer on '{}': no sprite called '{}'",
                                   GetNode().Name(), sprite_);
    }
    warned_ = true;
    return;
  }
  drawer.Sprite(index_, GetNode(), drawOffset, size, color);
}

}  // namespace engine
