// Bursts of broken blocks reuse the storage of bursts that have gone: a burst made that way plays
// exactly as the first one did, where its block was, and the first one's handles stay absent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"
#include "game/field/items.h"
#include "scene/layout.h"
#include "scene_fixture.h"

namespace dribo::testing {
namespace {

namespace L = scene::layout;

class BurstReuse : public SceneFixture {
 protected:
  std::vector<float> Track(const engine::Node& burst, int frames);
};

// Every piece's place, turn, size and opacity, frame by frame over the burst's life.
std::vector<float> BurstReuse::Track(const engine::Node& burst, int frames) {
  std::vector<float> values;
  for (int frame = 0; frame < frames; ++frame) {
    for (int i = 0; i < burst.ChildCount(); ++i) {
      const engine::Node& piece = *burst.Child(i);
      const auto* sprite = piece.GetComponent<engine::SpriteRenderer>();
      values.insert(values.end(),
                    {piece.LocalPosition().x, piece.LocalPosition().y, piece.LocalRotation(),
                     piece.LocalScale().x, sprite != nullptr ? sprite->color.a : -1.0f});
    }
    Frames(1);
  }
  return values;
}

// Two blocks of the field whose names carry the same shape word, so they burst with one effect.
std::vector<ItemBlock*> TwoOfAShape(const std::vector<ItemBlock*>& blocks) {
  for (const char* shape : {"Circle", "Polygon", "Square", "Triangle"}) {
    std::vector<ItemBlock*> found;
    for (ItemBlock* block : blocks) {
      if (block->GetNode().Name().find(shape) != std::string::npos) found.push_back(block);
    }
    if (found.size() >= 2) return {found[0], found[1]};
  }
  return {};
}

TEST_F(BurstReuse, ABurstInTheStorageOfOneThatWentPlaysAsTheFirstDid) {
  Drag({0.0f, -0.5f}, {1.0f, -2.0f});  // play: the game clock runs
  std::vector<ItemBlock*> blocks;
  for (const auto& ref : Data().blocks) blocks.push_back(ref.Get());
  const std::vector<ItemBlock*> pair = TwoOfAShape(blocks);
  ASSERT_EQ(pair.size(), 2u);
  engine::Scene& scene = engine().GetScene();
  const int lifeFrames = static_cast<int>(L::kBurstLife * 60.0f) + 2;

  ItemBlock::ItemBlast(*pair[0]);
  engine::Node* first = scene.Root(scene.RootCount() - 1);
  const engine::Ref<engine::Node> firstRef(first);
  const std::vector<float> firstTrack = Track(*first, lifeFrames);
  RunFor(L::kBurstRemoveAfter);
  ASSERT_FALSE(firstRef);

  const engine::Vec3 where = pair[1]->GetNode().Position();
  ItemBlock::ItemBlast(*pair[1]);
  engine::Node* second = scene.Root(scene.RootCount() - 1);

  EXPECT_EQ(second, first);  // the storage of the first
  EXPECT_FALSE(firstRef);
  EXPECT_EQ(second->Position(), where);
  EXPECT_EQ(Track(*second, lifeFrames), firstTrack);
  RunFor(L::kBurstRemoveAfter);
  EXPECT_EQ(ErrorCount(), 0);
}

}  // namespace
}  // namespace dribo::testing
