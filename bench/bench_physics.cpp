// BM_PhysicsEngine and BM_PhysicsBox2D: the same field stepped through our physics world and
// directly on Box2D. 500 small bouncy balls (radius 0.1, bounciness 0.9, random start velocities
// from a fixed seed) in a walled 7 x 12 box with 63 static blocks (a 7 x 9 grid of 0.75 boxes);
// each iteration builds the field (not timed) and runs 1,000 steps of 0.02 s. Ours goes through
// nodes and components and delivers every enter and stay to a handler component on each block;
// the bare run asks Box2D for the same: its listener takes each begin touching a block with its
// world points and keeps the blocks' touching contacts, which give their stays after each step
// (none the step a contact begins, none while both bodies sleep), so both runs count the same
// hits and stays. Compare the two times side by side.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "bench_frame.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_material.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace {

constexpr int kSteps = 1000;
constexpr int kWarmSteps = 100;  // allocations are counted after these
constexpr float kStep = 0.02f;
constexpr float kBallRadius = 0.1f;
constexpr float kBallBounciness = 0.9f;
constexpr float kFriction = 0.4f;

struct BoxSpec {
  float x, y, width, height;
};
struct BallSpec {
  float x, y, vx, vy;
};

/// The field both runs build: walls, blocks and balls, the same every time.
struct Field {
  std::vector<BoxSpec> statics;  // four walls, then the blocks
  std::vector<BallSpec> balls;
};

const Field& TheField() {
  static const Field field = [] {
    Field f;
    constexpr float kHalfWidth = 3.5f;
    constexpr float kHalfHeight = 6.0f;
    constexpr float kWall = 0.5f;
    f.statics.push_back({-kHalfWidth - kWall / 2, 0, kWall, 2 * kHalfHeight + 2 * kWall});
    f.statics.push_back({kHalfWidth + kWall / 2, 0, kWall, 2 * kHalfHeight + 2 * kWall});
    f.statics.push_back({0, -kHalfHeight - kWall / 2, 2 * kHalfWidth, kWall});
    f.statics.push_back({0, kHalfHeight + kWall / 2, 2 * kHalfWidth, kWall});
    constexpr float kBlock = 0.75f;
    for (int row = 0; row < 9; ++row) {
      for (int col = 0; col < 7; ++col) {
        f.statics.push_back({-3.0f + static_cast<float>(col),
                             -4.8f + 1.2f * static_cast<float>(row), kBlock, kBlock});
      }
    }
    // Balls where nothing else is, by rejection from a fixed seed.
    std::mt19937 random(20240611u);
    std::uniform_real_distribution<float> x(-kHalfWidth + kBallRadius, kHalfWidth - kBallRadius);
    std::uniform_real_distribution<float> y(-kHalfHeight + kBallRadius, kHalfHeight - kBallRadius);
    std::uniform_real_distribution<float> speed(-5.0f, 5.0f);
    auto clear = [&](float px, float py) {
      for (size_t i = 4; i < f.statics.size(); ++i) {
        const BoxSpec& b = f.statics[i];
        if (std::abs(px - b.x) < b.width / 2 + kBallRadius + 0.01f &&
            std::abs(py - b.y) < b.height / 2 + kBallRadius + 0.01f)
          return false;
      }
      for (const BallSpec& o : f.balls) {
        const float dx = px - o.x;
        const float dy = py - o.y;
        if (dx * dx + dy * dy < 4.4f * kBallRadius * kBallRadius) return false;
      }
      return true;
    };
    while (f.balls.size() < 500) {
      const float px = x(random);
      const float py = y(random);
      if (clear(px, py)) f.balls.push_back({px, py, speed(random), speed(random)});
    }
    return f;
  }();
  return field;
}

/// What a block of the game does with its contacts, reduced to counting.
class HitCounter : public engine::Component {
 public:
  void OnCollisionEnter(const engine::Collision& c) override { hits += c.ContactCount(); }
  void OnCollisionStay(const engine::Collision&) override { ++stays; }
  std::int64_t hits = 0;
  std::int64_t stays = 0;
};

void BM_PhysicsEngine(benchmark::State& state) {
  const Field& field = TheField();
  std::int64_t hits = 0;
  std::int64_t stays = 0;
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<engine::Engine>();
    engine->GetLog().SetEcho(false);
    engine::Scene& scene = engine->GetScene();
    auto& world = engine->Get<engine::PhysicsWorld>();
    std::vector<HitCounter*> counters;
    for (size_t i = 0; i < field.statics.size(); ++i) {
      const BoxSpec& b = field.statics[i];
      engine::Node* node = scene.CreateNode(i < 4 ? "wall" : "block");
      node->SetPosition({b.x, b.y, 0.0f});
      node->AddComponent<engine::BoxCollider2D>(engine::Vec2{b.width, b.height});
      if (i >= 4) counters.push_back(node->AddComponent<HitCounter>());
    }
    auto bounce = engine::MakePhysicsMaterial("Bounce", kBallBounciness, kFriction);
    engine::Node* container = scene.CreateNode("balls");
    for (const BallSpec& s : field.balls) {
      engine::Node* ball = scene.CreateNode("ball", container);
      ball->SetPosition({s.x, s.y, 0.0f});
      ball->AddComponent<engine::Rigidbody2D>()->SetVelocity({s.vx, s.vy});
      ball->AddComponent<engine::CircleCollider2D>(kBallRadius)->SetSharedMaterial(bounce);
    }
    engine->Frame(0.0f);  // creation steps: the bodies are made
    state.ResumeTiming();

    for (int i = 0; i < kWarmSteps; ++i) world.Step(kStep);
    const std::uint64_t before = bench::AllocationCount();
    for (int i = kWarmSteps; i < kSteps; ++i) world.Step(kStep);
    allocations += bench::AllocationCount() - before;

    state.PauseTiming();
    for (const HitCounter* c : counters) {
      hits += c->hits;
      stays += c->stays;
    }
    engine.reset();
    state.ResumeTiming();
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["allocs_per_step"] =
      static_cast<double>(allocations) / (iterations * (kSteps - kWarmSteps));
  state.counters["block_hits_per_step"] = static_cast<double>(hits) / (iterations * kSteps);
  state.counters["block_stays_per_step"] = static_cast<double>(stays) / (iterations * kSteps);
}
BENCHMARK(BM_PhysicsEngine)->Unit(benchmark::kMillisecond)->MinTime(3.0);

/// A block's counts in the bare run, reached through its body's user data.
struct BlockCounts {
  std::int64_t hits = 0;
  std::int64_t stays = 0;
};

BlockCounts* CountsOf(b2Body* body) {
  return reinterpret_cast<BlockCounts*>(body->GetUserData().pointer);  // NOLINT
}

/// Counts every begin; when listening, a begin touching a block adds its world points to the
/// block's hits, and the listener keeps the block's touching contacts (and this step's begins,
/// which give no stay).
class CountingListener final : public b2ContactListener {
 public:
  void BeginContact(b2Contact* contact) override {
    ++begins;
    if (!listen) return;
    BlockCounts* a = CountsOf(contact->GetFixtureA()->GetBody());
    BlockCounts* b = CountsOf(contact->GetFixtureB()->GetBody());
    if (a == nullptr && b == nullptr) return;
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    const int points = contact->GetManifold()->pointCount;
    for (BlockCounts* counts : {a, b}) {
      if (counts != nullptr) counts->hits += points;
    }
    touching.push_back(contact);
    begunThisStep.push_back(contact);
  }
  void EndContact(b2Contact* contact) override {
    if (!listen) return;
    const auto found = std::find(touching.begin(), touching.end(), contact);
    if (found == touching.end()) return;
    *found = touching.back();
    touching.pop_back();
  }
  bool listen = true;  // false: count begins only
  std::int64_t begins = 0;
  std::vector<b2Contact*> touching;  // contacts touching a block
  std::vector<b2Contact*> begunThisStep;
};

/// One stay for each contact touching a block that did not begin this step and has a body awake.
void CountStays(CountingListener& listener) {
  std::vector<b2Contact*>& begun = listener.begunThisStep;
  std::sort(begun.begin(), begun.end());
  for (b2Contact* contact : listener.touching) {
    b2Body* a = contact->GetFixtureA()->GetBody();
    b2Body* b = contact->GetFixtureB()->GetBody();
    if (!a->IsAwake() && !b->IsAwake()) continue;
    if (std::binary_search(begun.begin(), begun.end(), contact)) continue;
    for (b2Body* body : {a, b}) {
      if (BlockCounts* counts = CountsOf(body)) ++counts->stays;
    }
  }
  begun.clear();
}

/// listen:1 asks Box2D for what ours delivers (each block's enters with their points, its stays);
/// listen:0 only counts begins, Box2D's own step with the least a game could ask of it.
void BM_PhysicsBox2D(benchmark::State& state) {
  const Field& field = TheField();
  const bool listen = state.range(0) != 0;
  std::int64_t begins = 0;
  std::int64_t hits = 0;
  std::int64_t stays = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
    CountingListener listener;
    listener.listen = listen;
    listener.touching.reserve(1024);
    listener.begunThisStep.reserve(256);
    world->SetContactListener(&listener);
    std::vector<BlockCounts> counts(field.statics.size());
    for (size_t i = 0; i < field.statics.size(); ++i) {
      const BoxSpec& b = field.statics[i];
      b2BodyDef def;
      def.position.Set(b.x, b.y);
      if (i >= 4) def.userData.pointer = reinterpret_cast<std::uintptr_t>(&counts[i]);
      b2PolygonShape box;
      box.SetAsBox(b.width / 2, b.height / 2);
      b2FixtureDef fixture;
      fixture.shape = &box;
      fixture.friction = kFriction;
      world->CreateBody(&def)->CreateFixture(&fixture);
    }
    for (const BallSpec& s : field.balls) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position.Set(s.x, s.y);
      def.linearVelocity.Set(s.vx, s.vy);
      def.angularDamping = 0.05f;
      b2CircleShape circle;
      circle.m_radius = kBallRadius;
      b2FixtureDef fixture;
      fixture.shape = &circle;
      fixture.density = 1.0f / (b2_pi * kBallRadius * kBallRadius);  // mass 1, as ours
      fixture.friction = kFriction;
      fixture.restitution = kBallBounciness;
      world->CreateBody(&def)->CreateFixture(&fixture);
    }
    state.ResumeTiming();

    for (int i = 0; i < kSteps; ++i) {
      world->Step(kStep, 8, 3);
      if (listen) CountStays(listener);
    }

    state.PauseTiming();
    begins += listener.begins;
    for (const BlockCounts& c : counts) {
      hits += c.hits;
      stays += c.stays;
    }
    world.reset();
    state.ResumeTiming();
  }
  const double steps = static_cast<double>(state.iterations()) * kSteps;
  state.counters["begins_per_step"] = static_cast<double>(begins) / steps;
  state.counters["block_hits_per_step"] = static_cast<double>(hits) / steps;
  state.counters["block_stays_per_step"] = static_cast<double>(stays) / steps;
}
BENCHMARK(BM_PhysicsBox2D)
    ->ArgName("listen")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

}  // namespace
