// Small widgets of the game's templates: an image that switches between two sprites, a labelled
// image and a holder of three images.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace dribo {

/// Shows the sprite `open` or `close` on its image.
class ToggleImage : public engine::Component {
 public:
  std::string open;
  std::string close;
  /// The image that shows them; when absent, the image on the same node, found at first use.
  engine::Ref<engine::Image> img;

  void SetOpen(bool isOpen);
};

/// A background, a label and an icon set in the template.
class UIAtlas : public engine::Component {
 public:
  engine::Ref<engine::Image> bg;
  engine::Ref<engine::Text> label;
  engine::Ref<engine::Image> icon;

  /// Sets the label's text when there is a label.
  void SetText(const std::string& text);
};

/// Holds three images of a template together; no behaviour.
class UIHoleImage : public engine::Component {
 public:
  engine::Ref<engine::Image> ico;
  engine::Ref<engine::Image> mask;
  engine::Ref<engine::Image> gray;
};

}  // namespace dribo
