/*
 * Gets the engine's TweenLibrary through the component, creates a tween there and passes it
 * through Tagged, which stores the component's key on it. The key belongs to the component, not
 * its node: moveTo and scaleTo animate the node, yet clearing the actions of another component on
 * that node leaves them running. Sequences also carry a guard on their component.
 */
#include "ui/actions.h"

#include "engine/core/assert.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/tween/tween_library.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace dribo {

namespace {
engine::TweenLibrary& TweensOf(engine::Component& ui) {
  return ui.GetEngine().Get<engine::TweenLibrary>();
}

engine::Tween Tagged(engine::Component& ui, engine::Tween tween) {
  tween.SetKey(ui.Key());
  return tween;
}
}  // namespace

engine::Tween Actions::sequence(engine::Component& ui) {
  engine::Tween s = TweensOf(ui).Sequence();
  // A sequence holds calls into its component; it ends with that component.
  TweensOf(ui).SetGuard(s, engine::Ref<engine::Object>(&ui));
  return Tagged(ui, s);
}

// The outer sequence gets the key of `ui`; `action` is appended with whatever key it already has.
engine::Tween Actions::sequence(engine::Component& ui, engine::Tween action) {
  return sequence(ui).Append(action);
}

engine::Tween Actions::moveTo(engine::Component& ui, engine::Vec2 target, float duration,
                              bool local) {
  return moveTo(ui, target.x, target.y, duration, local);
}

engine::Tween Actions::moveTo(engine::Component& ui, float x, float y, float duration, bool local) {
  engine::Node& node = ui.GetNode();
  // z is read once, when the tween is made, in the same space as the target. Mixing local and
  // world z would shift the node in depth under an offset parent.
  const float z = local ? node.LocalPosition().z : node.Position().z;
  return Tagged(ui, TweensOf(ui).Move(&node, {x, y, z}, duration, local));
}

engine::Tween Actions::scaleTo(engine::Component& ui, float sxy, float duration) {
  return scaleTo(ui, sxy, sxy, duration);
}

// The z scale is captured at this call and used as the target, so a z change made during the tween
// may be overwritten.
engine::Tween Actions::scaleTo(engine::Component& ui, float sx, float sy, float duration) {
  engine::Node& node = ui.GetNode();
  return Tagged(ui, TweensOf(ui).Scale(&node, {sx, sy, node.LocalScale().z}, duration));
}

engine::Tween Actions::alpha(engine::Graphic& ui, float alpha, float duration) {
  return Tagged(ui, TweensOf(ui).Fade(engine::Ref<engine::Graphic>(&ui), alpha, duration));
}

engine::Tween Actions::alpha(engine::CanvasGroup& ui, float alpha, float duration) {
  return Tagged(ui, TweensOf(ui).Fade(engine::Ref<engine::CanvasGroup>(&ui), alpha, duration));
}

engine::Tween Actions::delay(engine::Component& ui, float delaySeconds,
                             engine::InlineFunction<void()> action) {
  // The callback runs after the interval, so an empty action is caught here, where the caller is
  // still known.
  ENGINE_ASSERT(action != nullptr);
  return sequence(ui).AppendInterval(delaySeconds).AppendCallback(std::move(action));
}

}  // namespace dribo
