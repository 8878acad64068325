// The field's round step (the move, the line test and its edge, the near and far warnings), the
// warning shake with its exact return on real time, the revive band, and the periodic reseed.
#include <cmath>

#include "engine/core/time.h"
#include "engine/platform/shared_random.h"
#include "game/field/field_fixture.h"

namespace dribo::testing {
namespace {

// Wires the field by hand and leaves the controller inactive, so no delayed start changes the
// state during Frames(). The tests call NextRound, ShakeEffect and OnReviveOk themselves.
class FieldRound : public FieldFixture {
 protected:
  FieldRound() {
    Wire();
    PlayData::Instance().OnPlayStart();
    // Without this, a row added by NextRound could meet the line test or the warnings and blur
    // what the placed blocks show.
    field->targetBorn = {4, 0};  // new rows far below the line
  }

  /// The game-over line's y less 0.05, as the line test computes it.
  static constexpr float LineEdge() { return 4.5f - 0.05f; }

  /// True when the node is away from `rest` within the next frames (it shakes).
  bool Shakes(engine::Node& node, engine::Vec3 rest) {
    // One frame might show the node at rest even during a shake, so up to five frames (0.1 s) are
    // watched. A false result always uses all five, while a true one returns early.
    for (int i = 0; i < 5; ++i) {
      Frames(1);
      if (!(node.Position() == rest)) return true;
    }
    return false;
  }
};

// A cell is 100 layout pixels, or one world unit, so the block goes from -1 to 0 and the pickup
// from 0 to 1.
TEST_F(FieldRound, EveryItemMovesOneCellUp) {
  ItemBlock& block = BlockAt(1.5f, -1.0f, 3);
  ItemBallProps& prop = PickupAt(-0.5f, 0.0f, 0);
  field->NextRound();
  EXPECT_FLOAT_EQ(block.GetNode().Position().y, 0.0f);
  EXPECT_FLOAT_EQ(prop.GetNode().Position().y, 1.0f);
  EXPECT_EQ(PlayData::Instance().round, 1);
  EXPECT_TRUE(game->isPlaying);
}

// The edge is 4.5 - 0.05 = 4.45 and the test is strict: a block at exactly 4.45 plays on, and the
// next float above it ends the game.
TEST_F(FieldRound, ABlockExactlyAtTheLineEdgePlaysOnOneAboveItEndsTheGame) {
  const float edge = LineEdge();
  const struct {
    float yAfterMove;
    bool gameOver;
  } cases[] = {
      {edge, false},
      {std::nextafter(edge, 10.0f), true},
      {edge - 1.0f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.yAfterMove);
    // An earlier case may have ended the game, so each case starts in play again.
    game->isPlaying = true;
    ItemBlock& block = BlockAt(0.5f, c.yAfterMove - 1.0f, 5);
    // Guards the case itself: if taking a cell off and adding it back rounded to another float,
    // the block would land beside the edge and the single-float step would test nothing.
    ASSERT_EQ(block.GetNode().Position().y + 1.0f, c.yAfterMove);
    field->NextRound();
    ASSERT_EQ(block.GetNode().Position().y, c.yAfterMove);
    EXPECT_EQ(game->isPlaying, !c.gameOver);
    EXPECT_EQ(SoundPlaying("sGameOver"), c.gameOver);
    // The block is taken off for the next case.
    block.GetNode().SetParent(nullptr);
    engine.GetScene().Destroy(block.GetNode());
    // A game-over sound still playing from this case would make the next one appear to have ended
    // the game too.
    for (const auto& ref : SoundMgr::sPlayer2D()) ref->Stop();
  }
}

TEST_F(FieldRound, TheFirstBlockPastTheLineEndsTheGameOnce) {
  // Both blocks pass 4.45, landing at about 5.0 and 5.2, so a line test that did not stop at the
  // first would report the end twice.
  BlockAt(0.5f, 4.0f, 5);
  BlockAt(1.5f, 4.2f, 5);
  field->NextRound();
  EXPECT_FALSE(game->isPlaying);
  // Sources are counted because SoundPlaying only tells whether at least one is playing.
  int plays = 0;
  for (const auto& ref : SoundMgr::sPlayer2D()) {
    plays += ref->IsPlaying() && ref->Clip().Name() == "sGameOver" ? 1 : 0;
  }
  EXPECT_EQ(plays, 1);
  EXPECT_FALSE(SoundPlaying("sWarning"));  // no warnings once the game is over
}

TEST_F(FieldRound, APickupPastTheLineIsUsedUpAndTheGameGoesOn) {
  ItemBallProps& prop = PickupAt(0.5f, 4.0f, 0);
  // The reference is taken while the pickup lives, so it can be tested after the frame without
  // touching the destroyed object.
  const engine::Ref<ItemBallProps> ref(&prop);
  field->NextRound();
  EXPECT_TRUE(game->isPlaying);
  // Destruction is only requested during the round and carried out by the next frame, so the
  // pickup can still be read here.
  EXPECT_TRUE(prop.GetNode().IsDestroyRequested());
  for (const auto& live : PlayData::Instance().props) EXPECT_FALSE(live == ref);
  // Type 0 is the +1 ball pickup, so a count of 1 shows that it left without giving its ball.
  EXPECT_EQ(PlayData::Instance().balls, 1);
  Frames(1);
  EXPECT_FALSE(ref);
}

TEST_F(FieldRound, NearBlocksShakeWithTheWarningSoundFarOnesSilently) {
  // After the move: near means y >= 4.5 - 1 - 0.05, far y >= 4.5 - 2 - 0.05.
  const float nearEdge = 4.5f - 1.0f - 0.05f;
  // The bounds are 3.45 for near and 2.45 for far, and both include the edge itself. The third
  // case sits one float below 2.45 and stays still. One near block is enough to keep the far ones
  // from shaking.
  const float farEdge = 4.5f - 2.0f * 1.0f - 0.05f;
  const struct {
    const char* name;
    std::vector<float> ys;      // after the move
    std::vector<bool> shaking;  // per block
    bool sound;
  } cases[] = {
      {"near", {nearEdge}, {true}, true},
      {"far", {farEdge}, {true}, false},
      {"neither", {std::nextafter(farEdge, 0.0f)}, {false}, false},
      {"near and far: only the near one", {nearEdge, farEdge}, {true, false}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ItemBlock*> blocks;
    for (size_t i = 0; i < c.ys.size(); ++i) {
      // Each block starts one cell low so that the move brings it to the wanted height. They stand
      // one unit apart, which keeps the 0.9 wide blocks from overlapping.
      blocks.push_back(&BlockAt(-2.5f + static_cast<float>(i), c.ys[i] - 1.0f, 4));
    }
    field->NextRound();
    EXPECT_TRUE(game->isPlaying);
    EXPECT_EQ(SoundPlaying("sWarning"), c.sound);
    std::vector<engine::Vec3> rests;
    for (size_t i = 0; i < blocks.size(); ++i) {
      // Rest positions are read before any frame runs, while the shake has not yet displaced
      // anything.
      rests.push_back(blocks[i]->GetNode().Position());
      ASSERT_EQ(rests[i].y, c.ys[i]);
    }
    for (size_t i = 0; i < blocks.size(); ++i) {
      EXPECT_EQ(Shakes(blocks[i]->GetNode(), rests[i]), c.shaking[i]) << i;
    }
    Frames(30);  // every shake over
    for (size_t i = 0; i < blocks.size(); ++i) {
      engine::Node& node = blocks[i]->GetNode();
      // The return has to be exact, not merely close: the line and warning tests turn on a single
      // float, so leftover drift could change a later round.
      EXPECT_EQ(node.Position(), rests[i]);
      node.SetParent(nullptr);
      engine.GetScene().Destroy(node);
    }
    // Otherwise the warning sound of a near case would still be heard in the far case that
    // follows.
    for (const auto& ref : SoundMgr::sPlayer2D()) ref->Stop();
  }
}

TEST_F(FieldRound, AShakeStaysCloseAndEndsExactlyWhereItBeganAfterHalfASecondOfRealTime) {
  for (float scale : {0.0f, 1.0f, 2.0f}) {
    SCOPED_TRACE(scale);
    ItemBlock& block = BlockAt(1.5f, 2.0f, 7);
    engine::Node& node = block.GetNode();
    // Coordinates off the cell grid show that the shake returns to its own start and does not snap
    // to a cell.
    node.SetPosition({1.2345f, 2.0071f, 0.0f});
    const engine::Vec3 rest = node.Position();
    engine.GetTime().SetTimeScale(scale);
    field->ShakeEffect(node, 0.5f);
    float widestX = 0.0f, widestY = 0.0f;
    int frames = 0;
    // 24 frames of 0.02 s stop just short of the 0.5 s duration, so the widest offsets are
    // gathered while the shake is still on.
    for (; frames < 24; ++frames) {  // 0.48 s of real time
      Frames(1);
      widestX = std::max(widestX, std::fabs(node.Position().x - rest.x));
      widestY = std::max(widestY, std::fabs(node.Position().y - rest.y));
    }
    // The jitter may reach 0.13 sideways and 0.10 up or down; the small extra allows for float
    // rounding.
    EXPECT_LE(widestX, 0.13f + 1e-5f);
    EXPECT_LE(widestY, 0.10f + 1e-5f);
    if (scale > 0.0f) {
      EXPECT_GT(widestX, 0.05f);  // it did shake
    } else {
      EXPECT_EQ(widestX, 0.0f);  // frozen game: the jitter waits, the end still comes
    }
    // That makes 26 frames, or 0.52 s. The shake ends on time at every scale, so it is timed by
    // real time even when the game clock is stopped.
    Frames(2);  // past 0.5 s
    EXPECT_EQ(node.Position(), rest);
    Frames(20);
    EXPECT_EQ(node.Position(), rest);  // nothing moves it afterwards
  }
}

TEST_F(FieldRound, AShakeOfABlockThatBurstMeanwhileEndsQuietly) {
  ItemBlock& block = BlockAt(1.5f, 2.0f, 1);
  field->ShakeEffect(block.GetNode(), 0.5f);
  Frames(3);
  ItemBlock::ItemBlast(block);
  // These 0.8 s run past the end of the 0.5 s shake, whose final step then finds the block already
  // burst and must log no error.
  Frames(40);
  EXPECT_EQ(engine.GetLog().ErrorCount(), 0);
}

TEST_F(FieldRound, ReviveClearsTheBandThreeCellsUnderTheLineAndAnythingAboveIt) {
  // 100 / -100 is -1 unit per cell, so the band begins at 4.5 - 3 - 0.05 = 1.45. That height is
  // included, and there is no upper bound: the block at 4.7 goes as well.
  const float lowerEdge = 4.5f + (100.0f / -100.0f) * 3.0f - 0.05f;
  ItemBlock& atEdge = BlockAt(0.5f, lowerEdge, 3);
  ItemBlock& below = BlockAt(1.5f, std::nextafter(lowerEdge, 0.0f), 3);
  ItemBlock& pastLine = BlockAt(-0.5f, 4.7f, 9);
  ItemBallProps& prop = PickupAt(2.5f, 3.0f, 1);
  // A plain node that is in neither of the PlayData lists shows that the clearing works on the
  // field's children.
  engine::Node* other = engine.GetScene().CreateNode("Other", &field->GetNode());
  other->SetPosition({-2.5f, 2.0f, 0.0f});
  PlayData::Instance().score = 17;
  const int round = PlayData::Instance().round;

  field->OnReviveOk();
  EXPECT_TRUE(atEdge.GetNode().IsDestroyRequested());
  EXPECT_TRUE(pastLine.GetNode().IsDestroyRequested());
  EXPECT_TRUE(prop.GetNode().IsDestroyRequested());
  EXPECT_TRUE(other->IsDestroyRequested());
  EXPECT_FALSE(below.GetNode().IsDestroyRequested());
  ASSERT_EQ(PlayData::Instance().blocks.size(), 1u);
  EXPECT_TRUE(PlayData::Instance().blocks.front() == &below);
  EXPECT_TRUE(PlayData::Instance().props.empty());
  // Blocks burst with their effects and add no score; the pickup leaves without effect.
  EXPECT_EQ(AllBursts(), 2);
  EXPECT_EQ(PlayData::Instance().score, 17);
  EXPECT_EQ(PlayData::Instance().balls, 1);
  EXPECT_EQ(PlayData::Instance().round, round);
}

TEST_F(FieldRound, ReviveWithAnEmptyBandChangesNothing) {
  ItemBlock& low = BlockAt(0.5f, -1.0f, 3);
  field->OnReviveOk();
  EXPECT_FALSE(low.GetNode().IsDestroyRequested());
  EXPECT_EQ(PlayData::Instance().blocks.size(), 1u);
  EXPECT_EQ(AllBursts(), 0);
}

TEST_F(FieldRound, TheGeneratorIsReseededAfterEverySecondOfGameTimeAndNotWhilePaused) {
  engine::SharedRandom& random = engine.Get<engine::SharedRandom>();
  engine.GetTime().SetTimeScale(0.0f);
  field->resetRandomTim = 0.5f;
  // A copy of the generator's state, so a later inequality means it was reseeded or drawn from.
  const engine::Random before = random.Generator();
  Frames(100);
  EXPECT_EQ(field->resetRandomTim, 0.5f);
  EXPECT_EQ(random.Generator(), before);

  engine.GetTime().SetTimeScale(1.0f);
  Frames(24);  // 0.48 s: not yet
  EXPECT_EQ(random.Generator(), before);
  // The counter runs up from 0.5 to about 0.98 in the 24 frames, so the full second is reached
  // within the next few; three leave room for rounding.
  EXPECT_TRUE(FramesUntil([&] { return !(random.Generator() == before); }, 3));
  // The counter starts again near zero after the reseed, ready for the next second.
  EXPECT_LT(field->resetRandomTim, 0.05f);
}

}  // namespace
}  // namespace dribo::testing
