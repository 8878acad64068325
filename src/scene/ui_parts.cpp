/*
 * Turns RectSpec values into UI nodes in layers: PlaceRect writes a spec onto a node, MakeRect
 * creates a child and places it, and MakeText and MakeImage add a graphic to such a child.
 * MakeButton combines them into a background, an optional icon and an optional caption. The labels
 * and images refuse touches, so a press on a button's content is left to its background.
 */
#include "scene/ui_parts.h"

#include "engine/core/node.h"
#include "engine/render/sprite_names.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "scene/layout.h"
#include "ui/ui_button.h"

namespace dribo::scene {

namespace {
// MakeButton creates the icon under this name and ButtonIcon looks it up by the same name, so
// renaming the child elsewhere makes ButtonIcon return nullptr.
constexpr const char* kIconNode = "Icon";
constexpr const char* kCaptionNode = "Label";
}  // namespace

RectSpec Centred(engine::Vec2 position, engine::Vec2 size) {
  RectSpec spec;
  spec.position = position;
  spec.size = size;
  return spec;
}

// Size comes before position here, the reverse of the field order in RectSpec. Both are Vec2, so
// swapped arguments still compile.
RectSpec Anchored(engine::Vec2 anchorMin, engine::Vec2 anchorMax, engine::Vec2 pivot,
                  engine::Vec2 size, engine::Vec2 position) {
  RectSpec spec;
  spec.anchorMin = anchorMin;
  spec.anchorMax = anchorMax;
  spec.pivot = pivot;
  spec.size = size;
  spec.position = position;
  return spec;
}

// Reuses an existing RectTransform, so placing a node twice overwrites the first placement. The
// local z is reset to 0 as well.
engine::RectTransform* PlaceRect(engine::Node& node, const RectSpec& spec) {
  auto* rect = node.GetComponent<engine::RectTransform>();
  if (rect == nullptr) rect = node.AddComponent<engine::RectTransform>();
  rect->anchorMin = spec.anchorMin;
  rect->anchorMax = spec.anchorMax;
  rect->pivot = spec.pivot;
  rect->sizeDelta = spec.size;
  node.SetLocalPosition({spec.position.x, spec.position.y, 0.0f});
  return rect;
}

engine::Node* MakeRect(engine::Node& parent, std::string name, const RectSpec& spec) {
  engine::Node* node = parent.CreateChild(std::move(name));
  PlaceRect(*node, spec);
  return node;
}

engine::Text* MakeText(engine::Node& parent, std::string name, const RectSpec& spec,
                       std::string text, float fontSize, engine::Color color, bool bold,
                       engine::TextAnchor alignment) {
  engine::Node* node = MakeRect(parent, std::move(name), spec);
  auto* label = node->AddComponent<engine::Text>();
  label->SetText(std::move(text));
  label->fontSize = fontSize;
  label->SetColor(color);
  label->bold = bold;
  label->alignment = alignment;
  label->raycastTarget = false;
  return label;
}

engine::Image* MakeImage(engine::Node& parent, std::string name, const RectSpec& spec,
                         std::string sprite, engine::Color color, bool sliced, float sliceBorder) {
  engine::Node* node = MakeRect(parent, std::move(name), spec);
  auto* image = node->AddComponent<engine::Image>();
  image->SetSprite(std::move(sprite));
  image->SetColor(color);
  image->sliced = sliced;
  // Without slicing, the sliceBorder argument is ignored and the image keeps its default.
  if (sliced) image->sliceBorder = sliceBorder;
  image->raycastTarget = false;
  return image;
}

UIButton* MakeButton(engine::Node& parent, const ButtonSpec& spec) {
  engine::Node* node = MakeRect(parent, spec.name, spec.rect);
  // The background is built directly because MakeImage would switch off raycastTarget, and this is
  // the graphic the button targets.
  auto* background = node->AddComponent<engine::Image>();
  background->SetSprite(engine::sprites::kRoundedRect);
  background->sliced = true;
  background->sliceBorder = layout::kButtonSlice;
  background->SetColor(spec.color);
  auto* button = node->AddComponent<UIButton>();
  button->targetGraphic = background;

  // This equals the button's real size when its anchors coincide. With stretched anchors it is
  // just the amount added to the span, and the icon and caption offsets below would be computed
  // from that.
  const engine::Vec2 size = spec.rect.size;
  const bool both = !spec.icon.empty() && !spec.caption.empty();
  if (!spec.icon.empty()) {
    // Offsets count from the button's centre. With width 200, padding 10 and icon size 40, x is
    // -100 + 10 + 20 = -70, so the icon spans -90 to -50.
    const float x = both ? -size.x * 0.5f + layout::kButtonPadding + spec.iconSize * 0.5f : 0.0f;
    MakeImage(*node, kIconNode, Centred({x, 0.0f}, {spec.iconSize, spec.iconSize}), spec.icon,
              layout::kTextColor);
    button->icon = node->FindChild(kIconNode);
  }
  if (!spec.caption.empty()) {
    // Continuing those numbers, left is 50, so the caption is 150 wide and centred at 25. It spans
    // -50 to 100, starting where the icon ends.
    const float left = both ? layout::kButtonPadding + spec.iconSize : 0.0f;
    const RectSpec captionRect = Centred({left * 0.5f, 0.0f}, {size.x - left, size.y});
    button->label = MakeText(*node, kCaptionNode, captionRect, spec.caption, spec.fontSize,
                             layout::kTextColor, true);
  }
  // Without a target no listener is added and the method name goes unused.
  if (spec.target) button->onClick.AddListener(spec.target, spec.method);
  return button;
}

engine::Image* ButtonIcon(const UIButton& button) {
  engine::Node* icon = button.GetNode().FindChild(kIconNode);
  return icon != nullptr ? icon->GetComponent<engine::Image>() : nullptr;
}

}  // namespace dribo::scene
