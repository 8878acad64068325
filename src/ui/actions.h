// Actions: builds tweens and sequences tagged with the identity key of the component they animate,
// so that ExtendNode::ClearActions can stop all of them at once. Every result is already playing,
// uses the library's default curve and runs on game time unless the caller marks it otherwise.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/inline_function.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {
class Graphic;
class CanvasGroup;
}  // namespace engine

namespace dribo {

class Actions {
 public:
  /// An empty sequence.
  static engine::Tween sequence(engine::Component& ui);
  /// A sequence with `action` as its first element.
  static engine::Tween sequence(engine::Component& ui, engine::Tween action);
  /// Moves the node of `ui` to (x, y) keeping its z: local position, or world with `local` false.
  static engine::Tween moveTo(engine::Component& ui, engine::Vec2 target, float duration,
                              bool local = true);
  static engine::Tween moveTo(engine::Component& ui, float x, float y, float duration,
                              bool local = true);
  /// Scales the node of `ui` to (sx, sy) keeping its z scale.
  static engine::Tween scaleTo(engine::Component& ui, float sxy, float duration);
  static engine::Tween scaleTo(engine::Component& ui, float sx, float sy, float duration);
  /// Fades the graphic's colour alpha, or a canvas group's alpha.
  static engine::Tween alpha(engine::Graphic& ui, float alpha, float duration);
  static engine::Tween alpha(engine::CanvasGroup& ui, float alpha, float duration);
  /// An interval of `delaySeconds`, then a call of `action`.
  static engine::Tween delay(engine::Component& ui, float delaySeconds,
                             engine::InlineFunction<void()> action);
};

}  // namespace dribo
