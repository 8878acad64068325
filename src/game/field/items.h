// The items of the block field: blocks carrying hit points (shown as a number and as a colour) and
// the pickups a ball flies through; the two special walls of the playfield.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class SpriteRenderer;
class TextLabel;
struct NumberConventions;
}  // namespace engine

namespace dribo {

class ItemBase : public engine::Component {
 public:
  /// Born in a half row (even round number).
  bool isHalfRow = false;
  /// (column slot, row index) given at birth; not changed when the field moves.
  engine::Vec2 mColRow;

  /// Stores `colRow`; nothing else (the game never calls it).
  void GotoTarget(engine::Vec2 colRow, engine::Vec2 newPos);
};

class ItemBlock : public ItemBase {
 public:
  /// The block's look, coloured by its hit points.
  engine::Ref<engine::SpriteRenderer> sprite;
  /// The hit-point number, kept upright whatever the block's angle.
  engine::Ref<engine::TextLabel> txtLife;

  /// The hit points left.
  std::int32_t HP() const { return hp; }
  /// Sets the hit points, the label and the colour.
  void SetHP(std::int32_t value);

  /// Bursts a block: destroys it, drops it from the play data, shows its shape's effect.
  static void ItemBlast(ItemBlock& item);
  /// The label text of `value` hit points in the given number conventions: "999", "1.5K",
  /// "25.0K", "2.0M" (thousands and millions in the "N1" style).
  static std::string HPText(std::int32_t value, const engine::NumberConventions& conventions);
  /// The colour of `number` hit points (hue by ranges, full saturation and value).
  static engine::Color GetColorByHP(std::int32_t number);

  /// Finds the sprite and label and turns the block to a random whole angle in [-180, 180)
  /// degrees: one of the row's random draws.
  void Awake() override;
  /// A ball's contact takes its attack off the hit points (no more than are left), adds what was
  /// taken to the score and bursts the block at 0.
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  std::int32_t hp = 0;
};

class ItemBallProps : public ItemBase {
 public:
  /// Removes the pickup without effect.
  void OnUsed();
};

/// Adds a ball when a ball flies through.
class ItemBallPlus : public ItemBallProps {
 public:
  /// A ball entering: one more ball beside it, and the pickup is used up.
  void OnTriggerEnter(engine::Collider& other) override;
};

/// Makes a ball large, or a large ball normal plus one more ball.
class ItemBallLarge : public ItemBallProps {
 public:
  /// A ball entering: a normal ball turns large, a large one normal with one more ball beside it;
  /// the pickup is used up.
  void OnTriggerEnter(engine::Collider& other) override;
};

/// The bottom trigger: a ball entering it is lifted back up the side.
class WallBottom : public engine::Component {
 public:
  /// Starts the lift of the ball entering.
  void OnTriggerEnter(engine::Collider& other) override;
};

/// Marks the top wall's centre piece, which balls recognise.
class WallTopCenter : public engine::Component {};

}  // namespace dribo
