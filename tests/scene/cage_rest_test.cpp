// Balls at rest in the cage, on the real scene: they park once still, every one of them wakes and
// flies in the next volley, every one comes back, and a parked ball never hangs where nothing
// holds it up (woken, it stays where it lay), before, during and after a volley.
#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/text_label.h"
#include "game/balls/dribo_dot.h"
#include "scene/scene_names.h"
#include "scene_fixture.h"

namespace dribo::testing {
namespace {

constexpr int kBalls = 30;

class CageRestTest : public SceneFixture {
 protected:
  std::vector<DriboDot*> Balls() {
    std::vector<DriboDot*> dots;
    const engine::Node& container = *Emitter().balls;
    for (int i = 0; i < container.ChildCount(); ++i)
      dots.push_back(container.Child(i)->GetComponent<DriboDot>());
    return dots;
  }
  int Parked() {
    const std::vector<DriboDot*> dots = Balls();
    return static_cast<int>(
        std::count_if(dots.begin(), dots.end(), [](const DriboDot* d) { return d->IsParked(); }));
  }

  /// Puts kBalls - 1 more balls in a row across the cage, as pickups would have given, then
  /// leaves the home screen with a first volley of the one ball waiting, whose return lines up
  /// every ball for the next.
  void FillCage() {
    DriboDot& first = *Balls().front();
    for (int i = 1; i < kBalls; ++i) first.Plus();
    const std::vector<DriboDot*> dots = Balls();
    for (size_t i = 1; i < dots.size(); ++i) {
      dots[i]->GetNode().SetPosition({-3.0f + 0.2f * static_cast<float>(i - 1), 5.8f, 0.0f});
      dots[i]->GetNode().GetComponent<engine::Rigidbody2D>()->SetVelocity({});
    }
    ASSERT_TRUE(PlayRound(2.0f));
    ASSERT_EQ(static_cast<int>(Emitter().prepareList.size()), kBalls);
  }

  /// Wakes every parked ball by hand and lets it fall for half a second: how far the one that
  /// moved most went (world units). A ball parked where it rests barely moves.
  float WorstFallOfTheParked() {
    std::vector<std::pair<DriboDot*, engine::Vec2>> parked;
    for (DriboDot* dot : Balls()) {
      if (!dot->IsParked()) continue;
      parked.emplace_back(dot, dot->GetNode().Position().XY());
      dot->GetNode().GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType2D::kDynamic);
    }
    Frames(30);
    float worst = 0.0f;
    for (const auto& [dot, at] : parked) {
      const float d = (dot->GetNode().Position().XY() - at).Length();
      worst = std::max(worst, d);
    }
    return worst;
  }

  std::string CountShown() {
    return nodes()
        .launcher->FindChild(scene::kBallCountNode)
        ->GetComponent<engine::TextLabel>()
        ->GetText();
  }
};

// A ball that hung with nothing under it falls further than this in half a second; a resting pile
// woken all at once (a thing the game never does) spreads by less.
constexpr float kHanging = 0.15f;
// Seconds in which a cage of kBalls comes to rest, parked or not.
constexpr float kSettle = 6.0f;

TEST_F(CageRestTest, RestingBallsParkThenAllFlyAndComeBackInTheNextVolley) {
  FillCage();
  RunFor(kSettle);
  // All but the one waiting at the launch point (kinematic, carried there) rest parked.
  EXPECT_GE(Parked(), kBalls - 1);
  EXPECT_LT(WorstFallOfTheParked(), kHanging);
  RunFor(1.0f);

  for (int volley = 0; volley < 2; ++volley) {
    SCOPED_TRACE(volley);
    hand.Drag(desktop::WorldToScreen(engine(), {0.3f, -0.5f}),
              desktop::WorldToScreen(engine(), {1.2f, -2.0f}));
    const std::vector<DriboDot*> waiting = Balls();
    std::vector<bool> flew(waiting.size(), false);
    bool probed[3] = {};
    int holding = 0;  // frames since the balls hold each other up again
    bool fired = false;
    int frame = 0;
    for (; frame < 120 * 60 && !(fired && Emitter().isAllBallInCage); ++frame) {
      hand.Step();
      game_.Frame();
      fired = fired || Emitter().isShootOperate;
      for (size_t i = 0; i < waiting.size(); ++i)
        flew[i] = flew[i] || waiting[i]->status == DotStatus::FREE;
      const bool passing = engine().Get<engine::PhysicsWorld>().GetIgnoreLayerCollision(
          DriboLayer::Ball(), DriboLayer::Ball());
      holding = passing ? 0 : holding + 1;
      // Moments to wake the parked balls and see that none falls: while the balls pass through
      // each other (those still in the cage heap up at the notch), just after the first one back
      // has them hold each other up again, and while the returning balls pile up.
      const bool moments[] = {passing && frame == 60, holding == 1, holding == 90};
      for (size_t m = 0; m < std::size(moments); ++m) {
        if (!moments[m] || probed[m]) continue;
        EXPECT_LT(WorstFallOfTheParked(), kHanging) << "moment " << m;
        probed[m] = true;
      }
    }
    ASSERT_TRUE(Emitter().isAllBallInCage && !Emitter().isShootOperate) << "the volley went on";
    EXPECT_TRUE(probed[0] && probed[1] && probed[2]);
    EXPECT_EQ(std::count(flew.begin(), flew.end(), true), std::ssize(waiting));
    // Every ball is back, those pickups gave too, and the count above the cage says so.
    const std::vector<DriboDot*> back = Balls();
    EXPECT_GE(std::ssize(back), std::ssize(waiting));
    EXPECT_EQ(Data().balls, std::ssize(back));
    for (const DriboDot* dot : back) EXPECT_EQ(dot->status, DotStatus::CAGE);
    RunFor(kSettle);
    EXPECT_EQ(CountShown(), std::to_string(back.size()) + " balls");
    EXPECT_GE(Parked(), std::ssize(back) - 1);
    EXPECT_LT(WorstFallOfTheParked(), kHanging);
    RunFor(1.0f);
  }
}

}  // namespace
}  // namespace dribo::testing
