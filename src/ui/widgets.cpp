/*
 * The setters do nothing when their image or label is absent; ToggleImage repeats its lookup on
 * each call until it finds one.
 */
#include "ui/widgets.h"

#include "engine/core/node.h"
#include "engine/ui/graphic.h"

namespace dribo {

void ToggleImage::SetOpen(bool isOpen) {
  if (!img) img = GetNode().GetComponent<engine::Image>();
  if (engine::Image* image = img.Get()) image->SetSprite(isOpen ? open : close);
}

void UIAtlas::SetText(const std::string& text) {
  if (engine::Text* text_label = label.Get()) text_label->SetText(text);
}

}  // namespace dribo
