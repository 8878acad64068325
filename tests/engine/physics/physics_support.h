// Helpers shared by the physics tests: a headless engine with a capturing log and its physics
// world, builders for walls, boxes and balls, and a component that records the contact events it
// receives.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_material.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace physics_test {

/// One event a ContactLog received.
struct Received {
  enum class Kind { kEnter, kStay, kTrigger };
  Kind kind;
  std::string other;  // the other collider's node name
  int step;           // PhysicsWorld::StepCount() when it arrived
  engine::Collision collision;
};

/// Records every contact event of its node, and runs the hook set for that kind, if any.
class ContactLog : public engine::Component {
 public:
  using Hook = std::function<void(ContactLog&, const engine::Collision*, engine::Collider&)>;

  Hook onEnter, onStay, onTrigger;
  std::vector<Received> received;

  void OnCollisionEnter(const engine::Collision& c) override {
    Record(Received::Kind::kEnter, *c.collider, &c, onEnter);
  }
  void OnCollisionStay(const engine::Collision& c) override {
    Record(Received::Kind::kStay, *c.collider, &c, onStay);
  }
  void OnTriggerEnter(engine::Collider& other) override {
    Record(Received::Kind::kTrigger, other, nullptr, onTrigger);
  }

  int Count(Received::Kind kind, std::string_view other = {}) const {
    int n = 0;
    for (const Received& r : received) n += r.kind == kind && (other.empty() || r.other == other);
    return n;
  }
  int Enters(std::string_view other = {}) const { return Count(Received::Kind::kEnter, other); }
  int Stays(std::string_view other = {}) const { return Count(Received::Kind::kStay, other); }
  int Triggers(std::string_view other = {}) const { return Count(Received::Kind::kTrigger, other); }
  /// Steps at which events of `kind` arrived, in order.
  std::vector<int> Steps(Received::Kind kind) const {
    std::vector<int> out;
    for (const Received& r : received) {
      if (r.kind == kind) out.push_back(r.step);
    }
    return out;
  }

 private:
  void Record(Received::Kind kind, engine::Collider& other, const engine::Collision* c,
              const Hook& hook) {
    received.push_back({kind, other.GetNode().Name(),
                        GetEngine().Get<engine::PhysicsWorld>().StepCount(),
                        c ? *c : engine::Collision{}});
    if (hook) hook(*this, c, other);
  }
};

/// An engine with a quiet capturing log, its physics world, and scene builders. Every frame is
/// one physics step (Step), so counts of steps are counts of frames.
class PhysicsTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  PhysicsTest() {
    eng.GetLog().SetCapture(true);
    eng.GetLog().SetEcho(false);
  }

  /// Runs `count` frames of one physics step each.
  void Step(int count = 1) {
    for (int i = 0; i < count; ++i) eng.Frame(kStep);
  }

  /// A static box collider on a new node (a wall, a floor, a block).
  engine::Node* Box(std::string name, engine::Vec2 center, engine::Vec2 size, int layer = 0) {
    engine::Node* node = scene.CreateNode(std::move(name));
    node->SetPosition({center.x, center.y, 0.0f});
    node->SetLayer(layer);
    node->AddComponent<engine::BoxCollider2D>(size);
    return node;
  }

  /// A dynamic ball with a circle collider.
  engine::Node* Ball(std::string name, engine::Vec2 center, float radius = 0.25f,
                     engine::SharedPhysicsMaterial material = nullptr, int layer = 0) {
    engine::Node* node = scene.CreateNode(std::move(name));
    node->SetPosition({center.x, center.y, 0.0f});
    node->SetLayer(layer);
    node->AddComponent<engine::Rigidbody2D>();
    auto* circle = node->AddComponent<engine::CircleCollider2D>(radius);
    circle->SetSharedMaterial(std::move(material));
    return node;
  }

  static engine::Rigidbody2D& Body(engine::Node* node) {
    return *node->GetComponent<engine::Rigidbody2D>();
  }
  static ContactLog& Listen(engine::Node* node) { return *node->AddComponent<ContactLog>(); }
  static float Y(const engine::Node* node) { return node->Position().y; }
  static float X(const engine::Node* node) { return node->Position().x; }

  /// True when a captured entry at `level` contains `part`.
  bool Logged(engine::LogLevel level, std::string_view part) {
    for (const engine::LogEntry& entry : eng.GetLog().Entries()) {
      if (entry.level == level && entry.text.find(part) != std::string::npos) return true;
    }
    return false;
  }

  engine::Engine eng;
  engine::Scene& scene = eng.GetScene();
  engine::PhysicsWorld& world = eng.Get<engine::PhysicsWorld>();
};

}  // namespace physics_test
