/*
 * Counts real seconds while the dialog reports its offer as counting, and turns them into a bar
 * width every frame. Enabling the component resets both.
 */
#include "scene/offer_time_bar.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "game/dialogs/game_over_dlg.h"

namespace dribo::scene {

float OfferTimeBar::Left() const {
  // Clamped because the last frame can overshoot: 1.5 of six seconds gives 0.75, 6.1 gives 0.
  return std::clamp(1.0f - elapsed_ / GameOverDlg::kOfferSeconds, 0.0f, 1.0f);
}

void OfferTimeBar::OnEnable() {
  elapsed_ = 0.0f;
  if (auto* rect = GetNode().GetComponent<engine::RectTransform>()) rect->sizeDelta.x = fullWidth;
}

void OfferTimeBar::Update() {
  const GameOverDlg* offer = dialog.Get();
  if (offer != nullptr && offer->OfferCounting()) {
    elapsed_ += GetEngine().GetTime().UnscaledDeltaTime();
  }
  if (auto* rect = GetNode().GetComponent<engine::RectTransform>()) {
    rect->sizeDelta.x = fullWidth * Left();
  }
}

}  // namespace dribo::scene
