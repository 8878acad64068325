// OfferTimeBar: the revive offer's time running out, drawn as a bar along the bottom of the revive
// button that shrinks from full to nothing over the offer's six seconds of real time. It starts
// full each time the button shows and stands still once the player answers the offer.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class RectTransform;
}

namespace dribo {
class GameOverDlg;
}

namespace dribo::scene {

class OfferTimeBar : public engine::Component {
 public:
  /// The dialog whose offer the bar times.
  engine::Ref<GameOverDlg> dialog;
  /// The bar's width when full, in canvas units.
  float fullWidth = 0.0f;

  /// The share of the offer's time left, from 1 to 0.
  float Left() const;

  void OnEnable() override;
  void Update() override;

 private:
  /// Real seconds the offer has counted since the button showed.
  float elapsed_ = 0.0f;
};

}  // namespace dribo::scene
