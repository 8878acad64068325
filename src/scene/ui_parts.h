// Small builders for the scene's user interface: rectangles, labels, images and the game's buttons
// with an icon and a caption, wired to a handler by component and method name. They work on live
// nodes and on template nodes alike (children are made with Node::CreateChild).
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/text_anchor.h"

namespace engine {
class Component;
class Image;
class Node;
class RectTransform;
class Text;
}  // namespace engine

namespace dribo {
class UIButton;
}

namespace dribo::scene {

/// Where a rectangle sits in its parent: anchors and pivot as fractions, `position` the pivot's
/// offset from the anchors and `size` the size added to the anchored span (canvas units).
struct RectSpec {
  engine::Vec2 anchorMin{0.5f, 0.5f};
  engine::Vec2 anchorMax{0.5f, 0.5f};
  engine::Vec2 pivot{0.5f, 0.5f};
  engine::Vec2 position;
  engine::Vec2 size{100.0f, 100.0f};
};

/// A rectangle of `size` centred on `position` from the parent's centre.
RectSpec Centred(engine::Vec2 position, engine::Vec2 size);
/// A rectangle with its anchors and pivot given, `position` from the anchors.
RectSpec Anchored(engine::Vec2 anchorMin, engine::Vec2 anchorMax, engine::Vec2 pivot,
                  engine::Vec2 size, engine::Vec2 position = {});

/// Gives `node` a RectTransform placed by `spec` (or places the one it has).
engine::RectTransform* PlaceRect(engine::Node& node, const RectSpec& spec);

/// A new child of `parent` with a RectTransform placed by `spec`.
engine::Node* MakeRect(engine::Node& parent, std::string name, const RectSpec& spec);

/// A child label filling `spec`, not a touch target.
engine::Text* MakeText(engine::Node& parent, std::string name, const RectSpec& spec,
                       std::string text, float fontSize, engine::Color color, bool bold = false,
                       engine::TextAnchor alignment = engine::TextAnchor::kMiddleCenter);

/// A child image filling `spec` (sprite "" draws the plain colour); sliced for rounded panels.
engine::Image* MakeImage(engine::Node& parent, std::string name, const RectSpec& spec,
                         std::string sprite, engine::Color color, bool sliced = false,
                         float sliceBorder = 0.0f);

/// What a button shows and calls.
struct ButtonSpec {
  std::string name;
  RectSpec rect;
  engine::Color color;  // of the rounded background
  std::string icon;     // sprite name; "" for none
  std::string caption;  // "" for none
  float iconSize = 0.0f;
  float fontSize = 0.0f;
  /// The component and method its click calls (Component::OnMessage).
  engine::Ref<engine::Component> target;
  std::string method;
};

/// A UIButton on a rounded background with an optional icon and caption (UIButton::label). With
/// both, the icon sits at the left end and the caption is centred in the rest; alone, either one
/// is centred.
UIButton* MakeButton(engine::Node& parent, const ButtonSpec& spec);

/// The icon image of a button made by MakeButton, or nullptr when it has none.
engine::Image* ButtonIcon(const UIButton& button);

}  // namespace dribo::scene
