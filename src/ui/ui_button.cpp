/*
 * Adds a press sound and a wider colour tint to the engine button; each override runs the base
 * reaction first, then its own.
 */
#include "ui/ui_button.h"

#include "audio/sound_mgr.h"
#include "engine/ui/graphic.h"
#include "engine/ui/tint_fade.h"
#include "ui/res_assets.h"

namespace dribo {

void UIButton::SetText(const std::string& text) {
  if (engine::Text* caption = label.Get()) caption->SetText(text);
}

void UIButton::SoundPlay() {
  if (!isSound) return;
  SoundMgr::SoundPlay(clip ? clip : ResAssets::Instance()->sMenu, 1.0f, 1.0f);
}

void UIButton::OnPointerDown(const engine::PointerEventData& event) {
  engine::Button::OnPointerDown(event);
  SoundPlay();
}

void UIButton::DoStateTransition(engine::SelectionState state, bool instant) {
  engine::Button::DoStateTransition(state, instant);
  // The base transition has already run, so returning here skips only the extra tinting.
  if (!colorChild || transition != Transition::kColorTint) return;

  const engine::Color tint = colors.ColorFor(state);
  const float seconds = instant ? 0.0f : colors.fadeDuration;
  std::vector<engine::Graphic*> targets;
  for (const auto& item : items) {
    if (engine::Graphic* graphic = item.Get()) targets.push_back(graphic);
  }
  // Tests items, not targets: a list whose graphics are all gone tints nothing instead of falling
  // back to the child graphics.
  if (items.empty()) GetNode().GetComponentsInChildren(targets);
  for (engine::Graphic* graphic : targets) engine::CrossFadeTint(*graphic, tint, seconds, true);
}

}  // namespace dribo
