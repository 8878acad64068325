// What a hit looks like on the real scene: every block's number reads on its colour, a hit flashes
// the block and leaves it in its own colour after, and a burst takes the colour of its block.
#include <string>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "game/field/items.h"
#include "scene_fixture.h"

namespace dribo::testing {
namespace {

using BlockFeedbackTest = SceneFixture;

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

}  // namespace
}  // namespace dribo::testing
