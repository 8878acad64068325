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

  /// The aiming guide.
  engine::Ref<ShootLine> line;
  /// The speed-up indicator: shown while the game runs faster than 1.
  engine::Ref<engine::Node> flash;
  /// The launch point marker.
  engine::Ref<engine::Node> ballEmit;
  /// The top wall's centre piece; its position is the mount point between cage and launch point.
  engine::Ref<engine::Node> wallTopCenter;
  /// The ball container; its children are the balls, and the first one stays from game to game.
  engine::Ref<engine::Node> balls;

  /// The launch point in world units (z 0), read once by OnCreate.
  engine::Vec3 posEmit;
  /// The mount point in world units (z 0), read once by OnCreate.
  engine::Vec3 posMount;
  /// No ball is in flight or on its way back: the player may aim and fire.
  bool isAllBallInCage = true;
  /// A volley was fired and its round has not ended yet.
  bool isShootOperate = false;
  /// The unit vector of the aim, fixed at the release; every ball of the volley flies along it.
  engine::Vec2 emitPower;
  /// A ball touched the top wall's centre piece since the last release: the next waiting ball may
  /// be carried to the launch point.
  bool canMount = false;
  /// The waiting ball carried to the launch point ahead of the release, if any.
  engine::Ref<DriboDot> firstDot;
  /// The balls waiting to be fired; the one nearest the launch point goes first.
  std::vector<engine::Ref<DriboDot>> prepareList;

  /// Keeps `game`, reads the launch and mount points and listens for DotReset and DotMountPrepare.
  void OnCreate(DriboActivity& game);
  /// A new game: destroys every ball but the first, restarts that one at the launch point and
  /// restarts the speed-up timer.
  void OnPlayStart();
  /// A press or a drag: while every ball is in the cage, shows the guide and aims at the pointer.
  void OnTouchStart(const engine::PointerEventData& ev);
  void OnTouchMove(const engine::PointerEventData& ev);
  /// A release while the guide is up and every ball is in the cage: hides the guide and fires
  /// every waiting ball, one after another, each as soon as it is carried to the launch point.
  void OnTouchEnd(const engine::PointerEventData& ev);
  /// Sets the speed back to 1 and restarts the speed-up steps on game time: 1.2 after 3 s, 1.5
  /// after 6 s, 1.6 after 8 s and 1.8 after 10 s (each only while the game is playing).
  void FlashTimer();

  /// Stops listening to the event bus.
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
