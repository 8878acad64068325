// Row birth on the real engine: the grid measured from the block area, the first rows of a game,
// the slots of full and half rows, the forced column, the wide-range limit, the pickup rules and
// the fixed order of the random draws.
#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "engine/platform/entropy.h"
#include "engine/platform/shared_random.h"
#include "game/field/field_fixture.h"

namespace dribo::testing {
namespace {

class FieldRows : public FieldFixture {
 protected:
  using FieldFixture::FieldFixture;

  struct Item {
    bool block;
    float x, y;
    int col, row, hp;
    bool half;
  };

  /// The items of the field, in child order.
  std::vector<Item> Items() const {
    std::vector<Item> out;
    for (engine::Node* child : FieldChildren()) {
      const auto* block = child->GetComponent<ItemBlock>();
      const ItemBase* item =
          block ? static_cast<const ItemBase*>(block) : child->GetComponent<ItemBallProps>();
      out.push_back({block != nullptr, child->Position().x, child->Position().y,
                     static_cast<int>(item->mColRow.x), static_cast<int>(item->mColRow.y),
                     block ? block->HP() : 0, item->isHalfRow});
    }
    return out;
  }

  /// Builds one row with the generator seeded with `seed` and returns its items.
  std::vector<Item> RowWithSeed(int seed) {
    const size_t before = FieldChildren().size();
    DriboBlocks::UpdateRandomState(engine, seed);
    field->BuildRowBlock(field->targetBorn.x, field->targetBorn.y);
    std::vector<Item> all = Items();
    return {all.begin() + static_cast<long>(before), all.end()};
  }

  /// Empties the field and the play data's lists at once (detached, then destroyed).
  void ClearField() {
    for (engine::Node* child : FieldChildren()) {
      child->SetParent(nullptr);
      engine.GetScene().Destroy(*child);
    }
    PlayData::Instance().blocks.clear();
    PlayData::Instance().props.clear();
  }
};

TEST_F(FieldRows, GridFromTheBlockAreaAndBouncinessFromItsRows) {
  field->InitBornParams();
  EXPECT_EQ(field->blockRowCol, (engine::Vec2{7.0f, 9.0f}));
  EXPECT_EQ(field->blockSize, (engine::Vec2{100.0f, 100.0f}));
  EXPECT_FLOAT_EQ(res->Bounce->Bounciness(), 0.85f);

  // Whole cells of at least 100 pixels, stretched: 750 x 730 holds 7 x 7 cells.
  res->blockRect->sizeDelta = {750.0f, 730.0f};
  field->InitBornParams();
  EXPECT_EQ(field->blockRowCol, (engine::Vec2{7.0f, 7.0f}));
  EXPECT_FLOAT_EQ(field->blockSize.x, 750.0f / 7.0f);
  EXPECT_FLOAT_EQ(field->blockSize.y, 730.0f / 7.0f);
  EXPECT_FLOAT_EQ(res->Bounce->Bounciness(), 0.898f);

  res->blockRect->sizeDelta = {700.0f, 1200.0f};
  field->InitBornParams();
  EXPECT_FLOAT_EQ(res->Bounce->Bounciness(), 0.778f);
}

TEST_F(FieldRows, AGameStartsWithThreeRowsTwoToFourCellsBelowTheOrigin) {
  Wire();
  PlayData::Instance().OnPlayStart();
  field->OnPlayStart();
  EXPECT_EQ(PlayData::Instance().round, 3);
  EXPECT_EQ(field->targetBorn.x, 4);
  EXPECT_EQ(field->targetBorn.y, 0);

  std::set<float> rowsY;
  for (const Item& item : Items()) {
    rowsY.insert(item.y);
    // Highest first: row 2 at y = -2 (round 1, full), 1 at -3 (round 2, half), 0 at -4 (round 3).
    EXPECT_EQ(item.row, static_cast<int>(4.0f + item.y)) << item.y;
    const bool half = item.y == -3.0f;
    EXPECT_EQ(item.half, half);
    // Full rows on column centres (-3 .. 3), half rows on the boundaries (-2.5 .. 2.5).
    const float expectedX = -3.5f + static_cast<float>(item.col) + (half ? 1.0f : 0.5f);
    EXPECT_FLOAT_EQ(item.x, expectedX);
    EXPECT_LT(item.col, half ? 6 : 7);
  }
  EXPECT_EQ(rowsY, (std::set<float>{-4.0f, -3.0f, -2.0f}));
  EXPECT_EQ(PlayData::Instance().blocks.size() + PlayData::Instance().props.size(), Items().size());

  // The next row is born four cells below the origin and is round 4, a half row.
  field->NextRound();
  EXPECT_EQ(PlayData::Instance().round, 4);
  int born = 0;
  for (const Item& item : Items()) {
    if (item.y == -4.0f) {
      ++born;
      EXPECT_TRUE(item.half);
      EXPECT_EQ(item.row, 0);
    }
  }
  EXPECT_GE(born, 1);
}

/// Seeded identifiers and clock readings that note the round counter whenever the field takes a
/// fresh identifier, which it does for every reseed.
class ReseedWitness final : public engine::EntropyBackend {
 public:
  explicit ReseedWitness(std::vector<int>& rounds) : rounds_(rounds) {}
  engine::Guid NewGuid() override {
    rounds_.push_back(PlayData::Instance().round);
    return seeded_.NewGuid();
  }
  std::int64_t LocalTicks() override { return seeded_.LocalTicks(); }

 private:
  std::vector<int>& rounds_;
  engine::SeededEntropy seeded_{7};
};

TEST_F(FieldRows, EveryFirstRowIsBornRightAfterAReseed) {
  const struct {
    float height;
    std::vector<int> roundsAtReseeds;
  } fields[] = {
      {900.0f, {0, 1, 2}},      // nine rows: three first rows
      {1200.0f, {0, 1, 2, 3}},  // twelve rows: four
      {400.0f, {}},             // four rows: none
  };
  for (const auto& f : fields) {
    SCOPED_TRACE(f.height);
    res->blockRect->sizeDelta = {700.0f, f.height};
    Wire();
    engine.Get<engine::SharedRandom>();  // made (and seeded) before the witness looks on
    std::vector<int> rounds;
    engine::EntropySource& entropy = engine.Get<engine::EntropySource>();
    entropy.SetBackend(std::make_unique<ReseedWitness>(rounds));
    PlayData::Instance().OnPlayStart();
    field->OnPlayStart();
    entropy.UseSeed(7);
    EXPECT_EQ(rounds, f.roundsAtReseeds);
  }
}

TEST_F(FieldRows, ANewGameClearsTheFieldFirst) {
  Wire();
  PlayData::Instance().OnPlayStart();
  field->OnPlayStart();
  engine::Node* old = FieldChildren().front();
  const engine::Ref<engine::Node> oldRef(old);
  PlayData::Instance().OnPlayStart();
  field->OnPlayStart();
  EXPECT_TRUE(old->IsDestroyRequested());
  EXPECT_EQ(PlayData::Instance().round, 3);
  Frames(1);
  EXPECT_FALSE(oldRef);
  EXPECT_EQ(field->GetNode().ChildCount(), static_cast<int>(PlayData::Instance().blocks.size() +
                                                            PlayData::Instance().props.size()));
}

TEST_F(FieldRows, HalfRowsSkipTheLastColumnAndTheForcedColumnAlwaysHasABlock) {
  Wire();
  PlayData::Instance().OnPlayStart();
  field->targetBorn = {4, 0};
  int rowsWithPickups = 0;
  for (int seed = 1; seed <= 400; ++seed) {
    SCOPED_TRACE(seed);
    ClearField();
    PlayData::Instance().round = seed % 2 == 0 ? 0 : 1;  // alternate full and half rows
    const bool half = (PlayData::Instance().round + 1) % 2 == 0;
    const std::vector<Item> row = RowWithSeed(seed);
    std::set<int> blockCols;
    int pickups = 0;
    for (const Item& item : row) {
      EXPECT_EQ(item.half, half);
      if (half) {
        EXPECT_NE(item.col, 6);
      }
      if (item.block) {
        blockCols.insert(item.col);
      } else {
        ++pickups;
      }
    }
    // Left to right forces column C - 2 = 5, right to left column 1.
    EXPECT_TRUE(blockCols.count(1) == 1 || blockCols.count(5) == 1);
    EXPECT_LE(pickups, 2);
    rowsWithPickups += pickups > 0 ? 1 : 0;
  }
  EXPECT_GT(rowsWithPickups, 0);
}

TEST_F(FieldRows, AtMostTwoBlocksOfARowComeFromTheWideRange) {
  // A tall, wide field with many balls: the normal range [H/2, H+1] and the wide range
  // [F*H/4, F*H] do not overlap, so a block's hit points tell which range it came from.
  res->blockRect->sizeDelta = {2000.0f, 2000.0f};
  Wire();
  PlayData::Instance().OnPlayStart();
  PlayData::Instance().balls = 60;  // also: no pickups
  field->targetBorn = {4, 0};
  int rowsWithTwoWide = 0;
  for (int seed = 1; seed <= 200; ++seed) {
    ClearField();
    PlayData::Instance().round = 0;
    const RowParams p = RowParams::For(20, 1, 60);
    ASSERT_GT(p.wideLow, p.normalHigh);
    int wide = 0;
    for (const Item& item : RowWithSeed(seed)) {
      ASSERT_TRUE(item.block);
      if (item.hp > p.normalHigh) {
        ++wide;
        EXPECT_GE(item.hp, p.wideLow);
        EXPECT_LE(item.hp, static_cast<int>(p.wideHigh));
      } else {
        EXPECT_GE(item.hp, p.normalLow);
      }
    }
    EXPECT_LE(wide, 2) << seed;
    rowsWithTwoWide += wide == 2 ? 1 : 0;
  }
  EXPECT_GT(rowsWithTwoWide, 100);
}

TEST_F(FieldRows, PickupRules) {
  Wire();
  PlayData& play = PlayData::Instance();
  play.OnPlayStart();
  field->targetBorn = {4, 0};
  auto pickupsOver = [&](auto setUp) {
    int pickups = 0;
    for (int seed = 1; seed <= 150; ++seed) {
      ClearField();
      setUp();
      for (const Item& item : RowWithSeed(seed)) pickups += item.block ? 0 : 1;
    }
    return pickups;
  };
  // One ball, round 1: L = 1 / 2.58, L + 1 > 1 holds, one chance in three per empty slot.
  EXPECT_GT(pickupsOver([&] { play.balls = 1, play.round = 0; }), 0);
  // 50 balls and more: none at all.
  EXPECT_EQ(pickupsOver([&] { play.balls = 50, play.round = 0; }), 0);
  EXPECT_GT(pickupsOver([&] { play.balls = 49, play.round = 200; }), 0);
  // Enough pickups on the field already: L + 1 <= B + P2 (round 1 with one ball and one pickup).
  EXPECT_EQ(pickupsOver([&] {
              play.balls = 1, play.round = 0;
              PickupAt(0.0f, 3.0f, 0);
            }),
            0);
}

TEST_F(FieldRows, FewerThanFiveRowsBornNoFirstRowsAndLaterOnesAtTheOrigin) {
  res->blockRect->sizeDelta = {700.0f, 400.0f};
  Wire();
  PlayData::Instance().OnPlayStart();
  field->OnPlayStart();
  EXPECT_TRUE(FieldChildren().empty());
  EXPECT_EQ(PlayData::Instance().round, 0);
  EXPECT_EQ(field->targetBorn.x, 0);
  EXPECT_EQ(field->targetBorn.y, 0);
  field->NextRound();
  ASSERT_FALSE(Items().empty());
  for (const Item& item : Items()) EXPECT_EQ(item.y, 0.0f);
}

TEST_F(FieldRows, TheDrawsOfARowComeInTheirFixedOrder) {
  Wire();
  PlayData& play = PlayData::Instance();
  play.OnPlayStart();
  field->targetBorn = {4, 0};
  const int C = 7;
  bool sawPickup = false;
  bool sawCertain = false;
  for (int seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(seed);
    ClearField();
    // Rounds 1 to 6: with one ball S = L - P2 stays at most 1 in rounds 1 and 2 (one chance in
    // three per empty slot); from round 3 on it starts above 1, and the first pickup is certain.
    play.round = seed % 6;
    const int N = play.round + 1;
    const RowParams p = RowParams::For(9, N, play.balls);

    // The row written out draw by draw: direction; per slot the block draw; for a block the
    // template, the rotation, the range (while under two wide) and the hit points; for an empty
    // slot the chance and the type when their tests pass.
    engine::Random r(seed);
    struct Expected {
      bool block;
      int col, hp, angle;
      int kind;  // the template of a block, the type of a pickup
    };
    std::vector<Expected> expected;
    const bool leftToRight = r.Range(0, 2) == 1;
    const int forced = leftToRight ? C - 2 : 1;
    int wide = 0, props = 0;
    bool type0 = false, type1 = false;
    for (int k = 0; k < C; ++k) {
      const int g = leftToRight ? k : C - 1 - k;
      if (N % 2 == 0 && g == C - 1) continue;
      if (r.Range(0, p.A) == 1 || g == forced) {
        const int templ = r.Range(0, 3);
        const int angle = r.Range(-180, 180);
        const bool isWide = wide < 2 && r.Range(0, 2) == 0;
        wide += isWide ? 1 : 0;
        const float hp =
            isWide ? r.Range(static_cast<float>(p.wideLow), p.wideHigh)
                   : r.Range(static_cast<float>(p.normalLow), static_cast<float>(p.normalHigh));
        expected.push_back({true, g, static_cast<int>(hp), angle, templ});
        continue;
      }
      const float L = static_cast<float>(N) / p.D;
      if (!(L + 1.0f > static_cast<float>(play.balls + props))) continue;
      const float S = L - static_cast<float>(props) + 1.0f - static_cast<float>(play.balls);
      if (r.Range(0, S <= 1.0f ? 3 : 1) != 0 || (type0 && type1)) continue;
      sawCertain = sawCertain || S > 1.0f;
      const int type = r.Range(0, 2) == 1 ? 0 : 1;
      (type == 0 ? type0 : type1) = true;
      ++props;
      expected.push_back({false, g, 0, 0, type});
    }

    const std::vector<Item> row = RowWithSeed(seed);
    ASSERT_EQ(row.size(), expected.size());
    const std::vector<engine::Node*> nodes = FieldChildren();
    for (size_t i = 0; i < row.size(); ++i) {
      EXPECT_EQ(row[i].block, expected[i].block);
      EXPECT_EQ(row[i].col, expected[i].col);
      if (expected[i].block) {
        EXPECT_EQ(row[i].hp, expected[i].hp);
        EXPECT_EQ(nodes[i]->LocalRotation(), static_cast<float>(expected[i].angle));
        EXPECT_EQ(nodes[i]->Name(),
                  res->blockPrefabs[static_cast<size_t>(expected[i].kind)]->Name());
      } else {
        sawPickup = true;
        const bool plus = nodes[i]->GetComponent<ItemBallPlus>() != nullptr;
        EXPECT_EQ(plus, expected[i].kind == 0);
      }
    }
    // Nothing else was drawn: the generator stands where the written-out row left it.
    EXPECT_EQ(engine.Get<engine::SharedRandom>().Generator(), r);
  }
  EXPECT_TRUE(sawPickup);
  EXPECT_TRUE(sawCertain);
}

}  // namespace
}  // namespace dribo::testing
