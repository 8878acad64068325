// What a hit looks like on the real scene: every block's number reads on its colour, a hit flashes
// the block and leaves it in its own colour after, and a burst takes the colour of its block.
// After a volley the field's items glide up into their new places, the bodies there at once.
#include "game/field/block_feedback.h"

#include <string>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "game/field/dribo_blocks.h"
#include "game/field/items.h"
#include "scene/layout.h"
#include "scene_fixture.h"

namespace dribo::testing {
namespace {

using BlockFeedbackTest = SceneFixture;
namespace L = scene::layout;

bool SameRgb(engine::Color a, engine::Color b) {
  return engine::ToColor32(a.WithAlpha(1.0f)) == engine::ToColor32(b.WithAlpha(1.0f));
}

/// The sprites of the burst effects now in the scene (copies of the fx templates sit at the top).
std::vector<const engine::SpriteRenderer*> BurstSprites(const engine::Scene& scene) {
  std::vector<const engine::SpriteRenderer*> out;
  for (int i = 0; i < scene.RootCount(); ++i) {
    const engine::Node* root = scene.Root(i);
    if (root->Name().rfind("fx", 0) != 0) continue;
    std::vector<engine::SpriteRenderer*> sprites;
    root->GetComponentsInChildren(sprites);
    out.insert(out.end(), sprites.begin(), sprites.end());
  }
  return out;
}

TEST_F(BlockFeedbackTest, EveryNumberReadsOnItsBlock) {
  RunFor(0.2f);
  ASSERT_FALSE(Data().blocks.empty());
  ItemBlock& block = *Data().blocks.front();
  for (int hp = 0; hp <= 200; ++hp) {
    block.SetHP(hp);
    EXPECT_GE(engine::ContrastRatio(block.txtLife->color, block.sprite->color), 4.5f) << hp;
  }
}

TEST_F(BlockFeedbackTest, AHitFlashesTheBlockAndABurstTakesItsColour) {
  bool flashed = false;
  std::vector<engine::Color> burstColours;
  for (int round = 0; round < 8 && burstColours.empty(); ++round) {
    Drag({0.6f, -0.5f}, {round % 2 == 0 ? 2.0f : -2.0f, -2.0f});
    for (int i = 0; i < 3000 && !(Emitter().isAllBallInCage && !Emitter().isShootOperate); ++i) {
      game_.Frame();
      for (const engine::Ref<ItemBlock>& block : Data().blocks) {
        if (block && !SameRgb(block->sprite->color, ItemBlock::GetColorByHP(block->HP()))) {
          flashed = true;
        }
      }
      if (burstColours.empty()) {  // the first burst's pieces, as it starts
        for (const engine::SpriteRenderer* sprite : BurstSprites(engine().GetScene())) {
          burstColours.push_back(sprite->color);
        }
      }
    }
    ASSERT_TRUE(Game().isPlaying);
  }
  EXPECT_TRUE(flashed) << "no block flashed when hit";
  ASSERT_FALSE(burstColours.empty()) << "no block burst in eight volleys";
  // A burst's pieces take the colour the block showed before its last hit (1 or 2 hit points).
  for (const engine::Color c : burstColours) {
    EXPECT_TRUE(SameRgb(c, ItemBlock::GetColorByHP(1)) || SameRgb(c, ItemBlock::GetColorByHP(2)));
  }
  RunFor(0.3f);
  for (const engine::Ref<ItemBlock>& block : Data().blocks) {
    EXPECT_TRUE(SameRgb(block->sprite->color, ItemBlock::GetColorByHP(block->HP())));
  }
  EXPECT_EQ(ErrorCount(), 0);
}

/// Each live item of the field: its node's place and how far below it each of its looks is drawn.
struct ItemLook {
  engine::Ref<engine::Node> node;
  engine::Vec3 place;
  std::vector<float> drawnBelow;
};

std::vector<ItemLook> FieldLooks(const engine::Node& field) {
  std::vector<ItemLook> items;
  for (int i = 0; i < field.ChildCount(); ++i) {
    engine::Node* child = field.Child(i);
    if (child->IsDestroyRequested()) continue;
    ItemLook item{child, child->Position(), {}};
    std::vector<engine::Renderer*> looks;
    child->GetComponentsInChildren(looks, true);
    for (const engine::Renderer* look : looks) {
      EXPECT_EQ(look->drawOffset.x, 0.0f) << child->Name();
      item.drawnBelow.push_back(-look->drawOffset.y);
    }
    items.push_back(std::move(item));
  }
  return items;
}

TEST_F(BlockFeedbackTest, AfterAVolleyTheItemsStandInTheirNewPlacesAndTheirLooksGlideUpThere) {
  ASSERT_TRUE(PlayRound(2.5f));  // the field moved up a cell and a row was born, in this frame
  ASSERT_TRUE(Game().isPlaying);
  const float cell = Game().blocks->blockSize.y / kLayoutPixelsPerWorldUnit;
  const std::vector<ItemLook> start = FieldLooks(*nodes().field);
  ASSERT_FALSE(start.empty());
  bool bornRow = false;
  for (const ItemLook& item : start) {
    ASSERT_FALSE(item.drawnBelow.empty()) << item.node->Name();
    for (const float below : item.drawnBelow) {
      // Drawn up to a cell below (the glide may have made its first step in this frame).
      EXPECT_LE(below, cell + 1e-4f) << item.node->Name();
      EXPECT_GT(below, cell * 0.75f) << item.node->Name();
    }
    // The new row is drawn under the field's bottom edge at first.
    if (item.place.y - item.drawnBelow.front() < -L::kFieldHalfHeight) bornRow = true;
  }
  EXPECT_TRUE(bornRow);

  RunFor(kSlideSeconds * 0.5f);
  for (const ItemLook& item : FieldLooks(*nodes().field)) {
    for (const float below : item.drawnBelow) {
      EXPECT_GT(below, 0.0f) << item.node->Name();
      EXPECT_LT(below, cell * 0.5f) << item.node->Name();  // easing out: most of the way at half
    }
  }

  RunFor(0.6f);  // the glide and any warning shake are over
  for (const ItemLook& item : FieldLooks(*nodes().field)) {
    for (const float below : item.drawnBelow) EXPECT_EQ(below, 0.0f) << item.node->Name();
  }
  // The glide moved only the looks: every item is where the round put it.
  for (const ItemLook& item : start) {
    ASSERT_TRUE(item.node);
    EXPECT_EQ(item.node->Position().x, item.place.x) << item.node->Name();
    EXPECT_EQ(item.node->Position().y, item.place.y) << item.node->Name();
  }
  EXPECT_EQ(ErrorCount(), 0);
}

}  // namespace
}  // namespace dribo::testing
