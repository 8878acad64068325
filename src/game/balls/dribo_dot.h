// DriboDot: one ball. It waits in the cage, is carried to the launch point and fired, flies without
// gravity until its first block contact, then falls and bounces; at the bottom (or outside the
// stage) it is lifted back up a side lane on real time and released into the cage.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/inline_function.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Node;
class Rigidbody2D;
class SpriteRenderer;
class TrailRenderer;
}  // namespace engine

namespace dribo {

/// Where a ball is: CAGE in the cage, carried to or waiting at the launch point; HOLD counts as
/// back like CAGE (nothing sets it); FREE in flight; RAISE lifted back up a side lane.
enum class DotStatus : std::int32_t { CAGE = 0, HOLD = 1, FREE = 2, RAISE = 3 };

class DriboDot : public engine::Component {
 public:
  DriboDot() = default;
  /// Copies every field, as a copy of the ball's node does.
  DriboDot(const DriboDot& other);
  ~DriboDot() override;

  /// Launch speed, world units per second.
  float Factor = 4.0f;
  /// The ball's trail: on in flight (0.24 s of game time long), off while the clock is stopped.
  engine::Ref<engine::TrailRenderer> trail;
  /// Sprite names: the look while waiting for a shot, and from the start of the lift.
  std::string sOpen;
  std::string sClose;
  /// Hit points a block contact takes off: 1, or 2 for a large ball.
  std::int32_t attack = 1;
  /// Where the ball is; the launcher ends a round when no ball is FREE or RAISE.
  DotStatus status = DotStatus::CAGE;
  /// A large ball (bigger, attack 2).
  bool isLarge = false;
  /// Once the ball rests in the cage it is parked: its body turns static until a volley needs it
  /// or what held it up moves, so resting balls neither touch each other nor cost a physics step
  /// anything. Off only for comparison, in the benchmark.
  bool parkInCage = true;

  /// Local scales of a normal and of a large ball.
  static engine::Vec3 scaleNormal;
  static engine::Vec3 scaleLarge;
  /// The stage corners in world units, read from the lane markers; a ball more than 0.5 beyond
  /// them sideways or 2 above or below is brought back.
  static engine::Vec3 leftTop, leftBottom, rightTop, rightBottom;
  /// The stage corners have been read at least once.
  static bool isPosInited;

  /// Makes the ball kinematic and still, carries it on game time to `posMount` (0.1 s, only from
  /// above it) and then to `posEmit` (0.1 s), world units, and then runs `onShoot` if given.
  void Mount(engine::Vec3 posMount, engine::Vec3 posEmit, engine::InlineFunction<void()> onShoot);
  /// Fires the ball from `startPos` (world units) along the unit vector `direction` at Factor,
  /// without gravity until its first block contact, bouncing, with its trail on: FREE.
  void Shoot(engine::Vec3 startPos, engine::Vec2 direction);
  /// Sets the velocity to `vec` (world units per second), or adds `vec` to it with `isAdd`.
  void Force(engine::Vec2 vec, bool isAdd = false);
  /// Shows the trail (0.24 s of game time long), or hides it (length 0).
  void SwitchTrail(bool isEnable);
  /// Normal size, attack 1, trail start width from the screen's shape.
  void SetSmall();
  /// Large size, attack 2, trail start width 1.24 times wider.
  void SetLarge();
  /// One more ball owned: a normal copy of this ball at its place, with gravity, pushed upwards
  /// at half the launch speed in a random slant.
  void Plus();
  /// Unless already on its way (RAISE): stops the ball and lifts it on real time, 0.3 s to the
  /// bottom marker of its side's lane and 0.6 s up to the top one, then drops it into the cage.
  void ResetToRaise();
  /// The waiting ball of a new game: normal size, CAGE, still and weightless, sOpen, no trail,
  /// its tweens completed.
  void Restart();
  /// Reads the stage corners from the lane markers of the game's resources.
  static void InitStagePos();
  /// Wakes the parked balls among the children of `container` that touch another ball there:
  /// when balls start or stop passing through each other, those are the ones that move.
  static void WakeTouching(const engine::Node& container);
  /// True while the ball rests parked in the cage (its body static).
  bool IsParked() const;
  /// Shows a sprite of the ball (sOpen or sClose).
  void ShowSprite(const std::string& sprite);

  /// Finds the ball's body and listens for the trail switch of the event bus.
  void Awake() override;
  /// Stops listening for the trail switch.
  void OnDestroy() override;
  /// Every frame: a ball outside the stage is set FREE and lifted back.
  void Update() override;
  /// After the frame's moves: a ball on its lift is drawn within the screen's sides (the lanes
  /// run along the stage's edges, which a narrow screen shows only just); its body keeps to the
  /// lane. Any other ball is drawn at its body.
  void LateUpdate() override;
  /// Every physics step: a ball in the cage that has stayed still for a while is parked.
  void FixedUpdate() override;
  /// A block contact plays the hit sound and, the first one since the launch, slows the ball to
  /// 0.85 of its speed and turns its gravity on; touching the top wall's centre piece broadcasts
  /// DotMountPrepare.
  void OnCollisionEnter(const engine::Collision& collision) override;
  /// A FREE ball slower than 2 world units per second on a contact gets a random push of 3 to 5
  /// on each axis, to unstick it. A ball moving in the cage wakes the parked balls it pushes or
  /// held up.
  void OnCollisionStay(const engine::Collision& collision) override;

 private:
  void DotReset(bool isLeft);
  void Park();
  void Wake();
  /// Wakes the parked balls that touch this one and lie above it: it no longer holds them up.
  void WakeThoseAbove();
  /// A touch in the cage: wakes a parked ball that this one pushes or no longer holds up.
  void TouchInCage(const engine::Collision& collision);
  /// The collider's radius in world units.
  float WorldRadius() const;

  engine::Ref<engine::Rigidbody2D> rgb;
  engine::Ref<engine::SpriteRenderer> look_;  // looked up once: LateUpdate runs every frame
  int stillSteps_ = 0;         // physics steps in a row the ball has been still in the cage
  bool wakePending_ = false;   // marked by WakeTouching
  engine::Vec2 lastVelocity_;  // at the last physics step, world units per second
};

}  // namespace dribo
