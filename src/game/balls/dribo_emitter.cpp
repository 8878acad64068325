/*
 * Runs a volley from aim to return. While isAllBallInCage holds, presses and drags turn the guide,
 * and a release fixes one direction and starts a chain: the nearest waiting ball is mounted, and
 * its callback shoots it and mounts the next. DotReset events then recheck the container until no
 * ball is FREE or RAISE, which rebuilds prepareList, asks the blocks for the next round and sets
 * the speed back to 1. OnCreate has to run first, since it reads the launch and mount points and
 * subscribes to the events.
 */
#include "game/balls/dribo_emitter.h"

#include "app/game_app.h"
#include "audio/storage_dribo.h"
#include "core/event_mgr.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/tween/tween_library.h"
#include "game/balls/aiming_utils.h"
#include "game/balls/dribo_dot.h"
#include "game/balls/shoot_line.h"
#include "game/field/dribo_blocks.h"
#include "game/flow/dribo_activity.h"
#include "game/flow/play_data.h"
#include "ui/extend_node.h"

namespace dribo {

namespace {

// Drops z so that mounts and launches stay in the plane of the field. An unset marker gives a
// default vector.
engine::Vec3 FlatWorldOf(const engine::Ref<engine::Node>& marker) {
  const engine::Node* node = marker.Get();
  if (node == nullptr) return {};
  const engine::Vec3 at = node->Position();
  return {at.x, at.y, 0.0f};
}

DriboDot* DotAt(const engine::Node& container, int index) {
  const engine::Node* child = container.Child(index);
  return child != nullptr ? child->GetComponent<DriboDot>() : nullptr;
}

}  // namespace

DriboEmitter::~DriboEmitter() = default;

void DriboEmitter::OnCreate(DriboActivity& activity) {
  game = &activity;
  posMount = FlatWorldOf(wallTopCenter);
  posEmit = FlatWorldOf(ballEmit);
  // Keeps a second OnCreate from adding both listeners twice; the two points above are read again
  // all the same.
  if (!listening_) {
    EventMgr::ARNormal(EventMgr::EventType::DotReset, Callback<>(this, &DriboEmitter::OnBallReset));
    EventMgr::ARNormal(EventMgr::EventType::DotMountPrepare,
                       Callback<>(this, &DriboEmitter::OnDotMountPrepare));
    listening_ = true;
  }
}

void DriboEmitter::OnDestroy() {
  if (!listening_) return;
  EventMgr::ARNormal(EventMgr::EventType::DotReset, Callback<>(this, &DriboEmitter::OnBallReset),
                     false);
  EventMgr::ARNormal(EventMgr::EventType::DotMountPrepare,
                     Callback<>(this, &DriboEmitter::OnDotMountPrepare), false);
  listening_ = false;
}

void DriboEmitter::OnPlayStart() {
  prepareList.clear();
  isAllBallInCage = true;
  engine::Node* container = balls.Get();
  if (container == nullptr || container->ChildCount() == 0) {
    GetEngine().GetLog().Error("DriboEmitter: no ball in the ball container");
    FlashTimer();
    return;
  }
  // Runs from the last child down because a destroyed ball leaves the container at once and would
  // shift the indexes after it. With four balls it visits 3, 2 and 1, and ball 0 stays.
  for (int i = container->ChildCount() - 1; i >= 1; --i) {
    engine::Node& child = *container->Child(i);
    if (DriboDot* dot = child.GetComponent<DriboDot>()) ExtendNode::ClearActions(*dot, true);
    GameApp::Destroy(child);  // detached at once, so it no longer counts as a ball
  }
  if (DriboDot* first = DotAt(*container, 0)) {
    first->Restart();
    first->GetNode().SetPosition(posEmit);
    // The ball already stands at the launch point, so it is both queued and set as firstDot;
    // OnDotMountPrepare then sees firstDot taken and does not carry it there again.
    prepareList.emplace_back(first);
    firstDot = first;
  }
  FlashTimer();
}

// --- aiming --------------------------------------------------------------------------------------

void DriboEmitter::OnTouchStart(const engine::PointerEventData& ev) {
  Aim(ev);
}

void DriboEmitter::OnTouchMove(const engine::PointerEventData& ev) {
  Aim(ev);
}

// Without a controller the game counts as undecided, so aiming and firing still work.
bool DriboEmitter::GameDecided() const {
  const DriboActivity* activity = game.Get();
  return activity != nullptr && !activity->isPlaying;
}

void DriboEmitter::Aim(const engine::PointerEventData& ev) {
  if (!isAllBallInCage) return;
  ShootLine* aim = line.Get();
  if (aim == nullptr) return;
  if (GameDecided()) {
    // Taking the guide down also cancels the shot, because OnTouchEnd returns when the guide is
    // hidden.
    aim->HideLine();
    return;
  }
  aim->ShowLine();
  const engine::Camera* camera = GetEngine().Get<engine::RenderWorld>().MainCamera();
  if (camera == nullptr) {
    GetEngine().GetLog().Warning("DriboEmitter: no main camera to aim with");
    return;
  }
  aim->OnTouchMove(camera->ScreenToWorldPoint({ev.position.x, ev.position.y, 0.0f}));
}

void DriboEmitter::OnTouchEnd(const engine::PointerEventData& /*ev*/) {
  ShootLine* aim = line.Get();
  // A visible guide stands for an aim in progress, so a release that no aim came before fires
  // nothing.
  if (aim == nullptr || !aim->GetNode().ActiveSelf() || !isAllBallInCage) return;
  aim->HideLine();
  // A press that began before the game was decided fires nothing once it is.
  if (GameDecided()) return;
  ShootBalls();
}

// --- firing --------------------------------------------------------------------------------------

void DriboEmitter::ShootBalls() {
  // Cleared here so that a touch of the top wall during this volley is what allows the next carry.
  // Setting isShootOperate below arms OnBallReset, which does not close a round while it is false.
  canMount = false;
  isAllBallInCage = false;
  isShootOperate = true;
  // Balls pass through each other in flight; the first one back switches this off again.
  const int ballLayer = DriboLayer::Ball();
  GetEngine().Get<engine::PhysicsWorld>().IgnoreLayerCollision(ballLayer, ballLayer, true);
  // No longer held up by each other, the balls resting on others in the cage fall into a heap.
  if (const engine::Node* container = balls.Get()) DriboDot::WakeTouching(*container);
  FlashTimer();

  // The pointer position is used for the log line alone; the direction of the shot comes from the
  // guide's rotation further down.
  engine::Vec3 pointer;
  const engine::Vec2 screen = GetEngine().Get<engine::Input>().PointerPosition();
  if (const engine::Camera* camera = GetEngine().Get<engine::RenderWorld>().MainCamera()) {
    pointer = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
  }
  GetEngine().GetLog().Info("Shoot Position ({:.2f}, {:.2f}, {:.2f})", pointer.x, pointer.y,
                            pointer.z);

  const ShootLine* aim = line.Get();
  const float angle = aim != nullptr ? aim->GetNode().Rotation() : 270.0f;
  // UpdateEmitter stores the aim plus 90 degrees as the node's rotation, so 90 comes off again
  // here: a guide at rotation 0 gives -90, straight down.
  emitPower = Utils::xAxleDTV(angle - 90.0f);
  MountBallShoot();
}

// Launches one ball and chains to the next. The ball leaves prepareList before its mount starts,
// so GetFirstDot cannot pick it twice. With three balls waiting the method runs four times, and
// the last call finds none and ends the chain.
void DriboEmitter::MountBallShoot() {
  if (DriboDot* dot = GetFirstDot()) {
    std::erase_if(prepareList, [dot](const engine::Ref<DriboDot>& ref) { return ref == dot; });
    const engine::Ref<DriboDot> shot(dot);
    // The mount ends later, when the emitter or the ball may be gone, so the callback holds both
    // as Refs and checks them. A lost ball is not shot, but the chain goes on to the next one.
    const engine::Ref<DriboEmitter> self(this);
    dot->Mount(posMount, posEmit, [shot, self]() {
      DriboEmitter* emitter = self.Get();
      if (emitter == nullptr) return;
      if (DriboDot* ball = shot.Get()) ball->Shoot(emitter->posEmit, emitter->emitPower);
      emitter->MountBallShoot();
    });
  }
  // Cleared on each pass so that OnDotMountPrepare is free to choose a new ball after the round.
  firstDot = nullptr;
}

// Compares distances in x and y alone. Of two equally near balls the strict comparison keeps the
// one earlier in prepareList; nullptr means that no waiting ball was found.
DriboDot* DriboEmitter::GetFirstDot() {
  DriboDot* best = nullptr;
  float nearest = 100000.0f;
  const engine::Vec2 emit = posEmit.XY();
  for (const engine::Ref<DriboDot>& ref : prepareList) {
    DriboDot* dot = ref.Get();
    if (dot == nullptr) continue;
    const float distance = (dot->GetNode().Position().XY() - emit).Length();
    if (distance < nearest) {
      nearest = distance;
      best = dot;
    }
  }
  return best;
}

void DriboEmitter::OnDotMountPrepare() {
  // Recorded even while balls are still out, when the next line returns: OnBallReset repeats this
  // call once the round has closed.
  canMount = true;
  if (!isAllBallInCage || firstDot) return;
  firstDot = GetFirstDot();
  if (DriboDot* dot = firstDot.Get()) dot->Mount(posMount, posEmit, nullptr);
}

// --- end of a round ------------------------------------------------------------------------------

void DriboEmitter::JudgeCageBalls() {
  // Starts from true and lets the first ball in flight or on its way back disprove it, so a
  // missing or empty container counts as all balls in the cage.
  isAllBallInCage = true;
  const engine::Node* container = balls.Get();
  if (container == nullptr) return;
  for (int i = 0; i < container->ChildCount(); ++i) {
    const DriboDot* dot = DotAt(*container, i);
    if (dot != nullptr && (dot->status == DotStatus::FREE || dot->status == DotStatus::RAISE)) {
      isAllBallInCage = false;
      return;
    }
  }
}

void DriboEmitter::OnBallReset() {
  JudgeCageBalls();
  // Lets the end of a round run once per volley: resets before the last ball is home stop here,
  // and so do later ones, as isShootOperate is cleared below.
  if (!isAllBallInCage || !isShootOperate) return;
  StorageDribo::SetScoreBest(PlayData::Instance().score);
  isShootOperate = false;
  prepareList.clear();
  DriboActivity::CheckAdvertEliminate();
  // The queue is filled afresh from the container's children, so balls that joined it during the
  // round wait for the next volley too.
  if (const engine::Node* container = balls.Get()) {
    for (int i = 0; i < container->ChildCount(); ++i) {
      DriboDot* dot = DotAt(*container, i);
      if (dot == nullptr) continue;
      dot->ShowSprite(dot->sOpen);
      prepareList.emplace_back(dot);
    }
  }
  // Has to follow the refill, because GetFirstDot chooses from prepareList.
  if (canMount) OnDotMountPrepare();
  // Fixed order: a game over here pauses the clock and waits on game time, which the speed reset
  // just after lets run (once play runs: a dialog or the home screen keeps the clock stopped).
  DriboActivity* activity = game.Get();
  if (activity != nullptr && activity->blocks) activity->blocks->NextRound();
  OnFastStop();
}

// --- speed-up ------------------------------------------------------------------------------------

void DriboEmitter::FlashTimer() {
  // The old steps share the indicator's key and are stopped through it first; otherwise two sets
  // of steps would change the speed side by side.
  OnFastStop();
  engine::Node* indicator = flash.Get();
  if (indicator == nullptr) return;
  engine::TweenLibrary& tweens = GetEngine().Get<engine::TweenLibrary>();
  engine::Tween steps = tweens.Sequence();
  steps.SetKey(indicator->Key());
  // The step callbacks hold a bare this, so the sequence is guarded by a Ref to this component.
  tweens.SetGuard(steps, engine::Ref<engine::Object>(this));
  steps.AppendInterval(3.0f)
      .AppendCallback([this]() { OnFastStart(1.2f); })
      .AppendInterval(3.0f)
      .AppendCallback([this]() { OnFastStart(1.5f); })
      .AppendInterval(2.0f)
      .AppendCallback([this]() { OnFastStart(1.6f); })
      .AppendInterval(2.0f)
      .AppendCallback([this]() { OnFastStart(1.8f); });
}

void DriboEmitter::OnFastStart(float mul) {
  const DriboActivity* activity = game.Get();
  // A step that comes due while the game is not playing is dropped, not postponed, so the speed
  // next changes at a later step or a restart.
  if (activity == nullptr || !activity->isPlaying) return;
  if (engine::Node* indicator = flash.Get()) indicator->SetActive(true);
  SetSpeed(mul);
}

void DriboEmitter::OnFastStop() {
  if (engine::Node* indicator = flash.Get()) {
    GetEngine().Get<engine::TweenLibrary>().StopByKey(indicator->Key(), true);
    indicator->SetActive(false);
  }
  SetSpeed(1.0f);
}

// The controller applies the speed when there is one; without it the stored value and the engine's
// time scale are set here directly.
void DriboEmitter::SetSpeed(float fast) {
  if (DriboActivity* activity = game.Get()) {
    activity->SetSpeed(fast);
    return;
  }
  PlayData::Instance().fast = fast;
  GetEngine().GetTime().SetTimeScale(fast);
}

}  // namespace dribo
