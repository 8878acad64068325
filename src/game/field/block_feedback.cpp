#include "game/field/block_feedback.h"

#include <cmath>
#include <numbers>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/color.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_library.h"
#include "game/field/items.h"

namespace dribo {

namespace {

constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kLineFlash{1.0f, 0.25f, 0.25f, 1.0f};
/// Game seconds of a hit's flash, how far towards white it starts and how much larger.
constexpr float kHitSeconds = 0.2f;
constexpr float kHitWhite = 0.65f;
constexpr float kHitGrowth = 0.14f;
/// Real seconds of one blink of the crossing block, and of the line's flashing (four pulses).
constexpr float kCrossBlinkSeconds = 0.4f;
constexpr float kLineFlashSeconds = 1.0f;
constexpr float kLinePulses = 4.0f;
constexpr float kLineFlashThicken = 2.5f;

/// 0 at the ends of each of `pulses` cycles over [0, 1], 1 at their middles.
float Pulse(float t, float pulses) {
  return 0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * pulses * t);
}

/// Draws every renderer of `node` and its descendants, inactive ones too, `offset` from its place.
void PlaceLooks(engine::Node& node, engine::Vec2 offset) {
  for (int i = 0; i < node.ComponentCount(); ++i) {
    if (auto* look = dynamic_cast<engine::Renderer*>(node.ComponentAt(i)))
      look->drawOffset = offset;
  }
  for (int i = 0; i < node.ChildCount(); ++i) PlaceLooks(*node.Child(i), offset);
}

}  // namespace

void PlayHitFeedback(ItemBlock& block) {
  engine::SpriteRenderer* look = block.sprite.Get();
  if (look == nullptr) return;
  engine::TweenLibrary& tweens = block.GetEngine().Get<engine::TweenLibrary>();
  tweens.StopByKey(block.Key(), true);  // the last hit's flash ends, its size restored
  const engine::Vec2 rest = look->size;
  const engine::Ref<ItemBlock> target(&block);
  tweens
      .Value(
          1.0f, 0.0f, kHitSeconds,
          [target, rest](float v) {
            const ItemBlock* hit = target.Get();
            engine::SpriteRenderer* sprite = hit != nullptr ? hit->sprite.Get() : nullptr;
            if (sprite == nullptr) return;
            sprite->color = engine::Lerp(ItemBlock::GetColorByHP(hit->HP()), kWhite, kHitWhite * v);
            sprite->size = rest * (1.0f + kHitGrowth * v);
          },
          engine::Ref<engine::Object>(&block))
      .SetKey(block.Key());
}

void SlideIn(engine::Node& item, float rise) {
  // The looks are found again at each step rather than gathered once: a row's slide allocates
  // nothing.
  const engine::Ref<engine::Node> target(&item);
  const auto place = [target, rise](float below) {
    if (engine::Node* node = target.Get()) PlaceLooks(*node, {0.0f, -rise * below});
  };
  place(1.0f);  // drawn where the item was until the first step of the glide
  item.GetScene()
      .GetEngine()
      .Get<engine::TweenLibrary>()
      .Value(1.0f, 0.0f, kSlideSeconds, place, engine::Ref<engine::Object>(&item))
      .SetKey(item.Key())
      .SetEase(engine::Ease::kOutQuad)
      .SetIndependentOfTimeScale(true);
}

void TintBurst(engine::Node& burst, engine::Color color) {
  // A walk rather than a gathered list: a burst per broken block allocates nothing.
  for (int i = 0; i < burst.ComponentCount(); ++i) {
    if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(burst.ComponentAt(i))) {
      sprite->color = color.WithAlpha(sprite->color.a);
    }
  }
  for (int i = 0; i < burst.ChildCount(); ++i) TintBurst(*burst.Child(i), color);
}

void MarkCrossing(ItemBlock& block, engine::Node& line) {
  engine::TweenLibrary& tweens = block.GetEngine().Get<engine::TweenLibrary>();
  tweens.StopByKey(block.Key(), true);
  const engine::Ref<ItemBlock> target(&block);
  tweens
      .Value(
          0.0f, 1.0f, kCrossBlinkSeconds,
          [target](float t) {
            const ItemBlock* crossing = target.Get();
            engine::SpriteRenderer* sprite = crossing != nullptr ? crossing->sprite.Get() : nullptr;
            if (sprite == nullptr) return;
            sprite->color =
                engine::Lerp(ItemBlock::GetColorByHP(crossing->HP()), kWhite, Pulse(t, 1.0f));
          },
          engine::Ref<engine::Object>(&block))
      .SetKey(block.Key())
      .SetLoops(engine::kLoopForever)
      .SetIndependentOfTimeScale(true);

  auto* stripe = line.GetComponent<engine::SpriteRenderer>();
  if (stripe == nullptr) return;
  tweens.StopByKey(stripe->Key(), true);
  const engine::Color restColor = stripe->color;
  const engine::Vec2 restSize = stripe->size;
  const engine::Ref<engine::SpriteRenderer> lineLook(stripe);
  tweens
      .Value(
          0.0f, 1.0f, kLineFlashSeconds,
          [lineLook, restColor, restSize](float t) {
            engine::SpriteRenderer* sprite = lineLook.Get();
            if (sprite == nullptr) return;
            const float w = Pulse(t, kLinePulses);
            sprite->color = engine::Lerp(restColor, kLineFlash, w);
            sprite->size = {restSize.x, restSize.y * (1.0f + (kLineFlashThicken - 1.0f) * w)};
          },
          engine::Ref<engine::Object>(stripe))
      .SetKey(stripe->Key())
      .SetIndependentOfTimeScale(true);
}

}  // namespace dribo
