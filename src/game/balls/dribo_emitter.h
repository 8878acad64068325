// DriboEmitter: the launcher. It holds the ball container, keeps the balls waiting to be fired,
// fires them one after another along the aim at a release, ends the round when every ball is back
// and speeds the game up while a round drags on.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_events.h"

namespace dribo {

class DriboActivity;
class DriboDot;
class ShootLine;

class DriboEmitter : public engine::Component {
 public:
  ~DriboEmitter() override;

  engine::Ref<ShootLine> line;
  /// The speed-up indicator.
  engine::Ref<engine::Node> flash;
  /// The launch point and the top wall's centre piece (mount point).
  engine::Ref<engine::Node> ballEmit;
  engine::Ref<engine::Node> wallTopCenter;
  /// The ball container.
  engine::Ref<engine::Node> balls;

  engine::Vec3 posEmit;
  engine::Vec3 posMount;
  bool isAllBallInCage = true;
  bool isShootOperate = false;
  engine::Vec2 emitPower;
  bool canMount = false;
  engine::Ref<DriboDot> firstDot;
  std::vector<engine::Ref<DriboDot>> prepareList;

  void OnCreate(DriboActivity& game);
  void OnPlayStart();
  void OnTouchStart(const engine::PointerEventData& ev);
  void OnTouchMove(const engine::PointerEventData& ev);
  void OnTouchEnd(const engine::PointerEventData& ev);
  void FlashTimer();

  void OnDestroy() override;

 private:
  void ShootBalls();
  void MountBallShoot();
  DriboDot* GetFirstDot();
  void OnBallReset();
  void JudgeCageBalls();
  void OnDotMountPrepare();
  void OnFastStart(float mul);
  void OnFastStop();
  void Aim(const engine::PointerEventData& ev);

  engine::Ref<DriboActivity> game;
  /// The two event listeners were added (by OnCreate) and are removed when the launcher goes.
  bool listening_ = false;
};

}  // namespace dribo
