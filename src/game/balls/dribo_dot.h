// DriboDot: one ball. It waits in the cage, is carried to the launch point and fired, flies without
// gravity until its first block contact, then falls and bounces; at the bottom (or outside the
// stage) it is lifted back up a side lane on real time and released into the cage.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Rigidbody2D;
class TrailRenderer;
}  // namespace engine

namespace dribo {

enum class DotStatus : std::int32_t { CAGE = 0, HOLD = 1, FREE = 2, RAISE = 3 };

class DriboDot : public engine::Component {
 public:
  DriboDot() = default;
  DriboDot(const DriboDot& other);
  ~DriboDot() override;

  /// Launch speed, world units per second.
  float Factor = 4.0f;
  engine::Ref<engine::TrailRenderer> trail;
  /// Sprite names: the look while waiting for a shot, and from the start of the lift.
  std::string sOpen;
  std::string sClose;
  std::int32_t attack = 1;
  DotStatus status = DotStatus::CAGE;
  bool isLarge = false;

  static engine::Vec3 scaleNormal;
  static engine::Vec3 scaleLarge;
  static engine::Vec3 leftTop, leftBottom, rightTop, rightBottom;
  static bool isPosInited;

  void Mount(engine::Vec3 posMount, engine::Vec3 posEmit, std::function<void()> onShoot);
  void Shoot(engine::Vec3 startPos, engine::Vec2 direction);
  void Force(engine::Vec2 vec, bool isAdd = false);
  void SwitchTrail(bool isEnable);
  void SetSmall();
  void SetLarge();
  void Plus();
  void ResetToRaise();
  void Restart();
  static void InitStagePos();
  /// Shows a sprite of the ball (sOpen or sClose).
  void ShowSprite(const std::string& sprite);

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionStay(const engine::Collision& collision) override;

 private:
  void DotReset(bool isLeft);

  engine::Ref<engine::Rigidbody2D> rgb;
};

}  // namespace dribo
