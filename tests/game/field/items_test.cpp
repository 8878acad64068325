// Blocks and pickups met by a real ball in the physics world: hits that take the ball's attack
// and add it to the score, the burst with its shape's effect, the label that stays upright, the
// two pickups and the bottom trigger.
#include <cmath>

#include "game/field/field_fixture.h"

namespace dribo::testing {
namespace {

class Items : public FieldFixture {
 protected:
  Items() { Wire(); }

  /// Fires the first ball straight down from (x, y) at its launch speed.
  DriboDot& FireDown(float x, float y) {
    DriboDot& ball = FirstBall();
    ball.Shoot({x, y, 0.0f}, {0.0f, -1.0f});
    return ball;
  }
};

TEST_F(Items, AHitTakesTheAttackButNoMoreThanTheBlockHasAndAddsItToTheScore) {
  const struct {
    bool large;
    int hp, hpAfter, score;
    bool bursts;
  } cases[] = {
      {true, 1, 0, 1, true},    // attack 2 on 1 hit point: 1 taken, burst
      {false, 3, 2, 1, false},  // a normal ball takes 1
      {true, 5, 3, 2, false},   // a large one 2
      {false, 1, 0, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "large " << c.large << " hp " << c.hp);
    PlayData::Instance().score = 0;
    ItemBlock& block = BlockAt(0.0f, -1.0f, c.hp);
    const engine::Ref<ItemBlock> ref(&block);
    const std::string name = block.GetNode().Name();
    DriboDot& ball = FireDown(0.0f, 1.0f);
    if (c.large) ball.SetLarge();
    ASSERT_TRUE(FramesUntil([&] { return !ref || ref->HP() != c.hp; }, 200));
    EXPECT_EQ(PlayData::Instance().score, c.score);
    EXPECT_EQ(table->lblScore->GetText(), std::to_string(c.score));
    const bool inList =
        std::find(PlayData::Instance().blocks.begin(), PlayData::Instance().blocks.end(), ref) !=
        PlayData::Instance().blocks.end();
    EXPECT_EQ(inList, !c.bursts);
    EXPECT_EQ(AllBursts(), c.bursts ? 1 : 0);
    if (c.bursts) {
      // Gone at the end of the frame of the hit; the effect of its own shape is at the top of
      // the scene, where the block was.
      EXPECT_FALSE(ref);
      const std::string fx = "fx" + name.substr(std::string("ItemBlock").size());
      EXPECT_EQ(Bursts(fx), 1) << name;
      for (int i = 0; i < engine.GetScene().RootCount(); ++i) {
        const engine::Node* root = engine.GetScene().Root(i);
        if (root->Name() == fx) {
          EXPECT_EQ(root->Position().XY(), (engine::Vec2{0.0f, -1.0f}));
        }
      }
    } else {
      ASSERT_TRUE(ref);
      EXPECT_EQ(ref->HP(), c.hpAfter);
      EXPECT_EQ(ref->txtLife->GetText(), std::to_string(c.hpAfter));
      EXPECT_EQ(ref->sprite->color, ItemBlock::GetColorByHP(c.hpAfter));
    }
    // Clean up for the next case: the ball goes back to rest, the block and effects go.
    ball.Restart();
    if (ref) {
      ref->GetNode().SetParent(nullptr);
      engine.GetScene().Destroy(ref->GetNode());
    }
    for (int i = engine.GetScene().RootCount() - 1; i >= 0; --i) {
      engine::Node* root = engine.GetScene().Root(i);
      if (root->Name().rfind("fx", 0) == 0) engine.GetScene().Destroy(*root);
    }
    PlayData::Instance().blocks.clear();
    Frames(1);
  }
}

/// Counts the contacts balls begin with its node.
class BallContacts : public engine::Component {
 public:
  int begun = 0;
  void OnCollisionEnter(const engine::Collision& c) override {
    begun += c.node->GetComponent<DriboDot>() != nullptr ? 1 : 0;
  }
};

TEST_F(Items, EachContactABallBeginsCountsOnceAndTouchingLongerCountsNothing) {
  ItemBlock& block = BlockAt(0.0f, -1.0f, 500);
  block.GetNode().SetLocalRotation(0.0f);  // flat on top: the ball keeps coming back to it
  const auto* contacts = block.GetNode().AddComponent<BallContacts>();
  FireDown(0.0f, 1.0f);
  Frames(400);  // bouncing, falling back, nudged while slow
  ASSERT_GT(contacts->begun, 1);
  EXPECT_EQ(block.HP(), 500 - contacts->begun);
  EXPECT_EQ(PlayData::Instance().score, contacts->begun);
}

TEST_F(Items, ABlockWhoseNameHasNoShapeWordBurstsWithoutAnEffect) {
  engine::Node* odd = engine.GetScene().CreateTemplate("ItemBlockStar");
  odd->AddComponent<ItemBlock>();
  res->blockPrefabs = {odd, odd, odd};
  ItemBlock& block = BlockAt(1.0f, 1.0f, 1);
  ItemBlock::ItemBlast(block);
  EXPECT_TRUE(block.GetNode().IsDestroyRequested());
  EXPECT_TRUE(PlayData::Instance().blocks.empty());
  EXPECT_EQ(AllBursts(), 0);
}

TEST_F(Items, TheNumberStaysUprightOnABlockTurnedByAnyAngle) {
  PlayData::Instance().OnPlayStart();
  int turned = 0;
  for (int game = 0; game < 10; ++game) {
    PlayData::Instance().OnPlayStart();
    field->OnPlayStart();
    for (engine::Node* child : FieldChildren()) {
      const auto* block = child->GetComponent<ItemBlock>();
      if (block == nullptr) continue;
      const float angle = child->LocalRotation();
      EXPECT_GE(angle, -180.0f);
      EXPECT_LT(angle, 180.0f);
      EXPECT_EQ(angle, std::floor(angle));  // whole degrees
      turned += angle != 0.0f ? 1 : 0;
      const float upright = std::remainder(block->txtLife->GetNode().Rotation(), 360.0f);
      EXPECT_NEAR(upright, 0.0f, 1e-3f) << angle;
    }
    Frames(1);
  }
  EXPECT_GT(turned, 10);
}

TEST_F(Items, PickupsActOnTheBallThatPassesAndLeave) {
  const struct {
    const char* name;
    int type;
    bool largeBefore;
    bool largeAfter;
    int ballsAfter;
  } cases[] = {
      {"+1 ball", 0, false, false, 2},
      {"large pickup on a normal ball", 1, false, true, 1},
      {"large pickup on a large ball", 1, true, false, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayData::Instance().balls = 1;
    ItemBallProps& prop = PickupAt(0.0f, -1.0f, c.type);
    const engine::Ref<ItemBallProps> ref(&prop);
    DriboDot& ball = FireDown(0.0f, 1.0f);
    if (c.largeBefore) ball.SetLarge();
    ASSERT_TRUE(FramesUntil([&] { return !ref || ref->GetNode().IsDestroyRequested(); }, 200));
    EXPECT_EQ(ball.isLarge, c.largeAfter);
    EXPECT_EQ(ball.attack, c.largeAfter ? 2 : 1);
    EXPECT_EQ(ball.GetNode().LocalScale(),
              c.largeAfter ? DriboDot::scaleLarge : DriboDot::scaleNormal);
    EXPECT_EQ(PlayData::Instance().balls, c.ballsAfter);
    EXPECT_EQ(emitter->balls->ChildCount(), c.ballsAfter);
    EXPECT_TRUE(PlayData::Instance().props.empty());
    // Each pickup acts once.
    Frames(20);
    EXPECT_EQ(PlayData::Instance().balls, c.ballsAfter);
    EXPECT_FALSE(ref);
    // Back to one ball at rest.
    for (int i = emitter->balls->ChildCount() - 1; i >= 1; --i) {
      engine.GetScene().Destroy(*emitter->balls->Child(i));
    }
    ball.Restart();
    Frames(1);
  }
}

TEST_F(Items, OnlyBallsTriggerPickupsAndTheBottomWall) {
  engine::Node* stone = engine.GetScene().CreateNode("Stone");
  stone->SetPosition({0.0f, 1.0f, 0.0f});
  stone->AddComponent<engine::Rigidbody2D>();
  stone->AddComponent<engine::CircleCollider2D>(0.1f);
  ItemBallProps& prop = PickupAt(0.0f, -1.0f, 0);
  Frames(150);  // it falls through the pickup and the bottom trigger
  EXPECT_LT(stone->Position().y, -5.0f);
  EXPECT_FALSE(prop.GetNode().IsDestroyRequested());
  EXPECT_EQ(PlayData::Instance().props.size(), 1u);
}

TEST_F(Items, TheBottomWallSendsABallBackUpTheSide) {
  DriboDot& ball = FireDown(-1.0f, -3.0f);
  ASSERT_TRUE(FramesUntil([&] { return ball.status == DotStatus::RAISE; }, 200));
  EXPECT_TRUE(Body(ball).IsKinematic());
  EXPECT_EQ(Body(ball).Velocity(), (engine::Vec2{}));
}

}  // namespace
}  // namespace dribo::testing
