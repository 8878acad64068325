/*
 * Gates the player's gestures by the home screen and the isDown flag before they reach the
 * emitter. A press sets the flag unless home is showing, drags and releases are passed on while it
 * is set, and a release clears it whether or not an emitter was there to hear of it.
 */
#include "game/balls/dribo_drag.h"

#include "engine/core/node.h"
#include "game/balls/dribo_emitter.h"
#include "game/flow/dribo_activity.h"
#include "game/flow/dribo_home.h"

namespace dribo {

namespace {
bool HomeShowing(const DriboActivity& game) {
  return game.home && game.home->GetNode().ActiveSelf();
}
}  // namespace

void DriboDrag::OnCreate(DriboActivity& activity) {
  game = &activity;
}

void DriboDrag::OnTouchStart(const engine::PointerEventData& event) {
  DriboActivity* activity = game.Get();
  if (activity == nullptr || HomeShowing(*activity)) return;
  isDown = true;
  if (activity->emitter) activity->emitter->OnTouchStart(event);
}

void DriboDrag::OnTouchMove(const engine::PointerEventData& event) {
  DriboActivity* activity = game.Get();
  if (activity == nullptr) return;
  // A drag that begins on the home screen leaves it and aims at once.
  if (HomeShowing(*activity)) {
    // OnTouchStart returned early over the home screen, so without this the drag would stop at the
    // isDown check below.
    isDown = true;
    activity->HomeHide();
  }
  if (isDown && activity->emitter) activity->emitter->OnTouchMove(event);
}

void DriboDrag::OnTouchEnd(const engine::PointerEventData& event) {
  DriboActivity* activity = game.Get();
  if (isDown && activity != nullptr && activity->emitter) activity->emitter->OnTouchEnd(event);
  isDown = false;
}

}  // namespace dribo
