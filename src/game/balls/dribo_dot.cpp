#include "game/balls/dribo_dot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "audio/sound_mgr.h"
#include "core/event_mgr.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/platform/shared_random.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "game/field/items.h"
#include "game/flow/play_data.h"
#include "game/flow/res_dribo.h"
#include "ui/actions.h"
#include "ui/extend_node.h"

namespace dribo {

engine::Vec3 DriboDot::scaleNormal{1.0f, 1.0f, 1.0f};
engine::Vec3 DriboDot::scaleLarge{1.24f, 1.24f, 1.24f};
engine::Vec3 DriboDot::leftTop;
engine::Vec3 DriboDot::leftBottom;
engine::Vec3 DriboDot::rightTop;
engine::Vec3 DriboDot::rightBottom;
bool DriboDot::isPosInited = false;

namespace {

engine::Vec2 Normalized(engine::Vec2 v) {
  const float length = v.Length();
  return length > 1e-5f ? engine::Vec2{v.x / length, v.y / length} : engine::Vec2{};
}

engine::Vec3 WorldOf(const engine::Ref<engine::Node>& marker) {
  const engine::Node* node = marker.Get();
  return node != nullptr ? node->Position() : engine::Vec3{};
}

/// A normal ball's trail start width: the screen's width-to-height ratio times
/// kTrailWidthPerAspect, then times kTrailWidthScale, in that order.
constexpr float kTrailWidthPerAspect = 1.46f;
constexpr float kTrailWidthScale = 0.32f;

float TrailStartWidth(const engine::Screen& screen) {
  return static_cast<float>(screen.Width()) * kTrailWidthPerAspect /
         static_cast<float>(screen.Height()) * kTrailWidthScale;
}

/// How far a look at world x `x`, `halfWidth` to each side, must move sideways to lie within the
/// main camera's view; 0 when it does, or when there is no camera or the look is wider than it.
float ShiftOntoScreen(engine::Engine& engine, float x, float halfWidth) {
  const engine::Camera* camera = engine.Get<engine::RenderWorld>().MainCamera();
  if (camera == nullptr) return 0.0f;
  const auto width = static_cast<float>(engine.GetScreen().Width());
  const float left = camera->ScreenToWorldPoint({0.0f, 0.0f, 0.0f}).x + halfWidth;
  const float right = camera->ScreenToWorldPoint({width, 0.0f, 0.0f}).x - halfWidth;
  if (!(left <= right)) return 0.0f;
  return std::clamp(x, left, right) - x;
}

/// A move of the ball's node to (x, y) of `target` in world coordinates, keeping its z.
engine::Tween MoveTo(DriboDot& dot, engine::Vec3 target, float seconds) {
  return Actions::moveTo(dot, target.x, target.y, seconds, false);
}

/// A ball in the cage slower than this (world units per second, and degrees per second of spin),
/// whose velocity changes by less than kStillChange a step, for kStillSteps physics steps in a row
/// is parked.
constexpr float kStillSpeed = 0.2f;
constexpr float kStillChange = 0.005f;
constexpr float kStillSpin = 20.0f;
constexpr int kStillSteps = 5;
/// A ball in the cage faster than this (world units per second) pushes the parked balls it meets:
/// they wake, and take up its energy as resting balls do.
constexpr float kPushSpeed = 0.5f;
/// A ball in the cage moving away faster than this (world units per second) from under a parked
/// ball no longer holds it up.
constexpr float kLeaveSpeed = 0.02f;
/// Balls closer than their radii and this (world units) touch, for waking.
constexpr float kTouchMargin = 0.02f;

bool BallsCollide(engine::Engine& engine) {
  const int ballLayer = DriboLayer::Ball();
  return !engine.Get<engine::PhysicsWorld>().GetIgnoreLayerCollision(ballLayer, ballLayer);
}

}  // namespace

DriboDot::DriboDot(const DriboDot& other) = default;

DriboDot::~DriboDot() = default;

void DriboDot::Awake() {
  rgb = GetNode().GetComponent<engine::Rigidbody2D>();
  look_ = GetNode().GetComponent<engine::SpriteRenderer>();
  EventMgr::ARTrailEnable(Callback<bool>(this, &DriboDot::SwitchTrail), true);
}

void DriboDot::OnDestroy() {
  EventMgr::ARTrailEnable(Callback<bool>(this, &DriboDot::SwitchTrail), false);
}

// --- firing --------------------------------------------------------------------------------------

void DriboDot::Mount(engine::Vec3 posMount, engine::Vec3 posEmit,
                     engine::InlineFunction<void()> onShoot) {
  // Leaving the cage: what rested on this ball falls.
  if (BallsCollide(GetEngine())) WakeThoseAbove();
  stillSteps_ = 0;
  if (engine::Rigidbody2D* body = rgb.Get()) {
    body->SetGravityScale(0.0f);
    body->SetKinematic(true);
    body->SetVelocity({});
    body->SetAngularVelocity(0.0f);
  }
  ExtendNode::ClearActions(*this, true);
  engine::Tween carry = Actions::sequence(*this);
  // From the cage, first down to the mount point; then to the launch point.
  if (GetNode().Position().y > posMount.y) carry.Append(MoveTo(*this, posMount, 0.1f));
  carry.Append(MoveTo(*this, posEmit, 0.1f));
  if (onShoot) carry.AppendCallback(std::move(onShoot));
}

void DriboDot::Shoot(engine::Vec3 startPos, engine::Vec2 direction) {
  const ResDribo* res = ResDribo::Instance();
  if (res != nullptr) SoundMgr::SoundPlay(res->sLineShoot, 1.0f, 1.0f);
  if (auto* collider = GetNode().GetComponent<engine::Collider>(); collider && res) {
    collider->SetSharedMaterial(res->Bounce);
  }
  engine::Rigidbody2D* body = rgb.Get();
  if (body != nullptr) body->SetGravityScale(0.0f);
  GetNode().SetPosition(startPos);
  if (body != nullptr) {
    body->SetVelocity({});
    body->SetAngularVelocity(0.0f);
    body->SetKinematic(false);
  }
  Force(direction * Factor, false);
  SwitchTrail(true);
  status = DotStatus::FREE;
}

void DriboDot::Force(engine::Vec2 vec, bool isAdd) {
  engine::Rigidbody2D* body = rgb.Get();
  if (body == nullptr) return;
  body->SetVelocity(isAdd ? body->Velocity() + vec : vec);
}

// --- look and size -------------------------------------------------------------------------------

void DriboDot::SwitchTrail(bool isEnable) {
  engine::TrailRenderer* line = trail.Get();
  if (line == nullptr) return;
  line->GetNode().SetActive(isEnable);
  line->time = isEnable ? 0.24f : 0.0f;
}

void DriboDot::SetSmall() {
  isLarge = false;
  GetNode().SetLocalScale(scaleNormal);
  attack = 1;
  if (engine::TrailRenderer* line = trail.Get()) {
    line->startWidth = TrailStartWidth(GetEngine().GetScreen());
  }
}

void DriboDot::SetLarge() {
  isLarge = true;
  GetNode().SetLocalScale(scaleLarge);
  attack = 2;
  if (engine::TrailRenderer* line = trail.Get()) line->startWidth *= 1.24f;
}

void DriboDot::ShowSprite(const std::string& sprite) {
  if (sprite.empty()) return;
  if (auto* look = GetNode().GetComponent<engine::SpriteRenderer>()) look->SetSprite(sprite);
}

void DriboDot::Plus() {
  engine::Node& node = GetNode();
  // Under the same parent with the same local transform: the same world position.
  engine::Node* copy = GetScene().Instantiate(node, node.Parent());
  auto* dot = copy->GetComponent<DriboDot>();
  if (dot != nullptr) {
    dot->Wake();  // a copy of a parked ball moves off
    dot->SetSmall();
    dot->status = status;
    if (engine::Rigidbody2D* body = dot->rgb.Get()) {
      body->SetGravityScale(1.0f);
      const float u = GetEngine().Get<engine::SharedRandom>().Range(-1.0f, 1.0f);
      body->SetVelocity(Normalized({u, 1.0f}) * (Factor * 0.5f));
    }
  }
  PlayData::Instance().balls += 1;
}

// --- return --------------------------------------------------------------------------------------

void DriboDot::ResetToRaise() {
  if (status == DotStatus::RAISE) return;
  if (engine::Rigidbody2D* body = rgb.Get()) {
    body->SetVelocity({});
    body->SetAngularVelocity(0.0f);
    body->SetKinematic(true);
  }
  status = DotStatus::RAISE;
  const bool isLeft = GetNode().Position().x < 0.0f;
  const ResDribo* res = ResDribo::Instance();
  const engine::Vec3 bottom =
      res ? WorldOf(isLeft ? res->LeftBottom : res->RightBottom) : engine::Vec3{};
  const engine::Vec3 top = res ? WorldOf(isLeft ? res->LeftTop : res->RightTop) : engine::Vec3{};

  // Real time: the lift runs at its own pace whether the game is sped up or paused.
  Actions::sequence(*this)
      .SetIndependentOfTimeScale(true)
      .Append(MoveTo(*this, bottom, 0.3f))
      .AppendCallback([this]() {
        if (const ResDribo* r = ResDribo::Instance()) SoundMgr::SoundPlay(r->sBallUp, 1.0f, 1.0f);
        ShowSprite(sClose);
        SwitchTrail(false);
      })
      .Append(MoveTo(*this, top, 0.6f))
      .AppendCallback([this, isLeft]() { DotReset(isLeft); });
}

void DriboDot::DotReset(bool isLeft) {
  if (engine::Rigidbody2D* body = rgb.Get()) {
    body->SetKinematic(false);
    body->SetGravityScale(1.0f);
  }
  status = DotStatus::CAGE;
  stillSteps_ = 0;
  if (!BallsCollide(GetEngine())) {
    const int ballLayer = DriboLayer::Ball();
    GetEngine().Get<engine::PhysicsWorld>().IgnoreLayerCollision(ballLayer, ballLayer, false);
    // The balls heaped in the cage while passing through each other push apart again.
    if (const engine::Node* container = GetNode().Parent()) WakeTouching(*container);
  }
  const ResDribo* res = ResDribo::Instance();
  if (auto* collider = GetNode().GetComponent<engine::Collider>(); collider && res) {
    collider->SetSharedMaterial(res->NoBounce);
  }
  engine::SharedRandom& random = GetEngine().Get<engine::SharedRandom>();
  const int speed = random.Range(4, 6);
  const float rise = random.Range(0.2f, 0.5f);
  Force(Normalized({isLeft ? 1.0f : -1.0f, rise}) * static_cast<float>(speed), false);
  EventMgr::BroadDotReset();
}

void DriboDot::Restart() {
  Wake();
  SetSmall();
  status = DotStatus::CAGE;
  if (engine::Rigidbody2D* body = rgb.Get()) {
    body->SetGravityScale(0.0f);
    body->SetVelocity({});
    body->SetAngularVelocity(0.0f);
  }
  ShowSprite(sOpen);
  SwitchTrail(false);
  ExtendNode::ClearActions(*this, true);
}

void DriboDot::InitStagePos() {
  const ResDribo* res = ResDribo::Instance();
  if (res == nullptr) return;
  leftTop = WorldOf(res->LeftTop);
  leftBottom = WorldOf(res->LeftBottom);
  rightTop = WorldOf(res->RightTop);
  rightBottom = WorldOf(res->RightBottom);
  isPosInited = true;
}

// --- resting in the cage ------------------------------------------------------------------------

bool DriboDot::IsParked() const {
  const engine::Rigidbody2D* body = rgb.Get();
  return body != nullptr && body->BodyType() == engine::BodyType2D::kStatic;
}

void DriboDot::Park() {
  if (engine::Rigidbody2D* body = rgb.Get()) body->SetBodyType(engine::BodyType2D::kStatic);
}

void DriboDot::Wake() {
  stillSteps_ = 0;
  wakePending_ = false;
  if (!IsParked()) return;
  engine::Rigidbody2D* body = rgb.Get();
  body->SetBodyType(engine::BodyType2D::kDynamic);
  body->SetVelocity({});
  body->SetAngularVelocity(0.0f);
}

void DriboDot::WakeTouching(const engine::Node& container) {
  // Marked first and woken after, so that a ball woken early still counts for its neighbours.
  const int count = container.ChildCount();
  for (int i = 0; i < count; ++i) {
    DriboDot* dot = container.Child(i)->GetComponent<DriboDot>();
    if (dot == nullptr || !dot->IsParked()) continue;
    const engine::Vec2 at = dot->GetNode().Position().XY();
    const float radius = dot->WorldRadius();
    for (int j = 0; j < count && !dot->wakePending_; ++j) {
      const DriboDot* other = container.Child(j)->GetComponent<DriboDot>();
      if (other == nullptr || other == dot) continue;
      const float reach = radius + other->WorldRadius() + kTouchMargin;
      dot->wakePending_ = (other->GetNode().Position().XY() - at).Length() < reach;
    }
  }
  for (int i = 0; i < count; ++i) {
    DriboDot* dot = container.Child(i)->GetComponent<DriboDot>();
    if (dot != nullptr && dot->wakePending_) dot->Wake();
  }
}

float DriboDot::WorldRadius() const {
  const auto* circle = GetNode().GetComponent<engine::CircleCollider2D>();
  return circle != nullptr ? circle->Radius() * GetNode().LocalScale().x : 0.0f;
}

void DriboDot::WakeThoseAbove() {
  const engine::Node* container = GetNode().Parent();
  if (container == nullptr) return;
  const engine::Vec3 at = GetNode().Position();
  const float radius = WorldRadius();
  for (int i = 0; i < container->ChildCount(); ++i) {
    DriboDot* other = container->Child(i)->GetComponent<DriboDot>();
    if (other == nullptr || other == this || !other->IsParked()) continue;
    const engine::Vec3 there = other->GetNode().Position();
    const float reach = radius + other->WorldRadius() + kTouchMargin;
    if (there.y > at.y && (there.XY() - at.XY()).Length() < reach) other->Wake();
  }
}

void DriboDot::FixedUpdate() {
  engine::Rigidbody2D* body = rgb.Get();
  if (!parkInCage || status != DotStatus::CAGE || body == nullptr ||
      body->BodyType() != engine::BodyType2D::kDynamic || !body->IsSimulated()) {
    stillSteps_ = 0;
    return;
  }
  // Still, and not just turning: a ball rolling up a slope is slow for a moment at the top too,
  // but its speed is changing.
  const engine::Vec2 v = body->Velocity();
  const engine::Vec2 change = v - lastVelocity_;
  lastVelocity_ = v;
  if (body->IsAwake() && (v.LengthSquared() >= kStillSpeed * kStillSpeed ||
                          change.LengthSquared() >= kStillChange * kStillChange ||
                          std::abs(body->AngularVelocity()) >= kStillSpin)) {
    stillSteps_ = 0;
    return;
  }
  // Asleep, it is at rest already.
  if (++stillSteps_ >= kStillSteps || !body->IsAwake()) Park();
}

// --- engine steps --------------------------------------------------------------------------------

void DriboDot::Update() {
  if (!isPosInited) return;
  const engine::Vec3 at = GetNode().Position();
  if (at.x < leftBottom.x - 0.5f || at.x > rightTop.x + 0.5f || at.y < rightBottom.y - 2.0f ||
      at.y > leftTop.y + 2.0f) {
    // FREE first, so that a ball already on its way back starts again from where it is.
    status = DotStatus::FREE;
    ResetToRaise();
  }
}

void DriboDot::LateUpdate() {
  engine::SpriteRenderer* look = look_.Get();
  if (look == nullptr) return;
  float shift = 0.0f;
  if (status == DotStatus::RAISE) {
    const float halfWidth = look->size.x * 0.5f * std::fabs(GetNode().LossyScale().x);
    shift = ShiftOntoScreen(GetEngine(), GetNode().Position().x, halfWidth);
  }
  look->drawOffset = {shift, 0.0f};
}

void DriboDot::OnCollisionEnter(const engine::Collision& collision) {
  const engine::Node* other = collision.node;
  if (other == nullptr) return;
  if (other->Layer() == DriboLayer::Block()) {
    const ResDribo* res = ResDribo::Instance();
    if (res != nullptr && !SoundMgr::MuteSound()) {
      // One source per ball size: a new hit restarts the sound.
      if (engine::AudioSource* hit = (isLarge ? res->sTrigger2 : res->sTrigger).Get()) hit->Play();
    }
    if (engine::Rigidbody2D* body = rgb.Get()) {
      // Gravity is still 0 only until the first block contact since the launch.
      if (body->GravityScale() <= std::numeric_limits<float>::denorm_min()) {
        body->SetVelocity(body->Velocity() * 0.85f);
      }
      body->SetGravityScale(1.0f);
    }
    return;
  }
  if (other->Layer() == DriboLayer::Wall() && other->GetComponent<WallTopCenter>() != nullptr) {
    EventMgr::Broadcast(EventMgr::EventType::DotMountPrepare);
    return;
  }
  if (status == DotStatus::CAGE) TouchInCage(collision);
}

void DriboDot::TouchInCage(const engine::Collision& collision) {
  const engine::Node* other = collision.node;
  const engine::Rigidbody2D* body = rgb.Get();
  if (other == nullptr || other->Layer() != DriboLayer::Ball() || body == nullptr ||
      body->BodyType() != engine::BodyType2D::kDynamic) {
    return;
  }
  const engine::Vec2 v = body->Velocity();
  const float speed2 = v.LengthSquared();
  if (speed2 < kLeaveSpeed * kLeaveSpeed) return;
  // A parked ball wakes when this one pushes it, or moves away from under it: it no longer
  // holds it up.
  const engine::Vec2 up = other->Position().XY() - GetNode().Position().XY();
  const bool pushes = speed2 >= kPushSpeed * kPushSpeed;
  const bool leaves = up.y > 0.0f && engine::Dot(up, v) < 0.0f;
  if (!pushes && !leaves) return;
  if (DriboDot* touched = other->GetComponent<DriboDot>()) touched->Wake();
}

void DriboDot::OnCollisionStay(const engine::Collision& collision) {
  if (status != DotStatus::FREE && status != DotStatus::CAGE) return;
  if (status == DotStatus::CAGE) {
    TouchInCage(collision);
    return;
  }
  engine::Rigidbody2D* body = rgb.Get();
  if (body == nullptr) return;
  const engine::Vec2 v = body->Velocity();
  if (v.LengthSquared() >= 4.0f) return;
  // Stuck against something: a random push of 3 to 5 on each axis, drawn in this order.
  engine::SharedRandom& random = GetEngine().Get<engine::SharedRandom>();
  const float a = random.Range(3.0f, 5.0f);
  const float sa = random.Range(1, 3) == 1 ? 1.0f : -1.0f;
  const float b = random.Range(3.0f, 5.0f);
  const float sb = random.Range(1, 3) == 1 ? 1.0f : -1.0f;
  Force({sa * a, sb * b}, true);
}

}  // namespace dribo
