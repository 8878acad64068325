/*
 * Passes the label's text and current settings, with its node, to the drawer.
 */
#include "engine/render/text_label.h"

#include "engine/render/detail/world_drawer.h"

namespace engine {

void TextLabel::Submit(WorldDrawer& drawer) {
  drawer.Text(text_, GetNode(), drawOffset, fontSize, alignment, bold, color);
}

}  // namespace engine
