// DriboDrag: the touch surface over the field. It leaves the home screen on the first drag of a
// game and passes the player's presses, drags and releases on to the launcher.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_events.h"

namespace dribo {

class DriboActivity;

class DriboDrag : public engine::Component,
                  public engine::IPointerDownHandler,
                  public engine::IDragHandler,
                  public engine::IPointerUpHandler {
 public:
  /// Keeps `game`, whose home screen and launcher the gestures reach.
  void OnCreate(DriboActivity& game);
  /// A press: starts aiming, unless the home screen is up.
  void OnTouchStart(const engine::PointerEventData& event);
  /// A drag: hides the home screen if it is up (and counts as a press), then aims.
  void OnTouchMove(const engine::PointerEventData& event);
  /// A release after a press or drag: passed on, and the launcher fires if its guide is up.
  void OnTouchEnd(const engine::PointerEventData& event);

  /// The engine's pointer events, forwarded to the three handlers above.
  void OnPointerDown(const engine::PointerEventData& event) override { OnTouchStart(event); }
  void OnDrag(const engine::PointerEventData& event) override { OnTouchMove(event); }
  void OnPointerUp(const engine::PointerEventData& event) override { OnTouchEnd(event); }

 private:
  engine::Ref<DriboActivity> game;
  bool isDown = false;
};

}  // namespace dribo
