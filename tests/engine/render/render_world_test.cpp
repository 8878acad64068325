/*
 * Checks which renderers the engine's render world hands out for drawing, and in what order,
 * without drawing a pixel. The fixture gives named nodes a sprite with a chosen sorting order, and
 * reads the draw order back as node names, so an expected result is a plain list of strings.
 * Removal depends on frames, so tests that destroy nodes run one before they expect the renderers
 * to be gone.
 */
#include "engine/render/render_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/sprite_names.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "render_support.h"

namespace render_test {
namespace {

class DrawOrderTest : public EngineFixture {
 protected:
  engine::SpriteRenderer* Sprite(const std::string& name, int order) {
    auto* sprite = MakeNode(name)->AddComponent<engine::SpriteRenderer>(engine::sprites::kSquare);
    sprite->sortingOrder = order;
    return sprite;
  }
  std::vector<std::string> Order() {
    std::vector<std::string> names;
    for (engine::Renderer* r : engine.Get<engine::RenderWorld>().DrawOrder()) {
      names.push_back(r->GetNode().Name());
    }
    return names;
  }
};

// By order: d has -1, then b and e have 0, then a and c have 2. Ties go by creation, so b precedes
// e and a precedes c, although b sits at z 5 and c at z -5. The text label e sorts among the
// sprites by the same rule.
TEST_F(DrawOrderTest, SortingOrderFirstThenCreationOrderAndZPlaysNoPart) {
  Sprite("a", 2);
  Sprite("b", 0)->GetNode().SetLocalPosition({0.0f, 0.0f, 5.0f});
  Sprite("c", 2)->GetNode().SetLocalPosition({0.0f, 0.0f, -5.0f});
  Sprite("d", -1);
  MakeNode("e")->AddComponent<engine::TextLabel>("7")->sortingOrder = 0;
  EXPECT_EQ(Order(), (std::vector<std::string>{"d", "b", "e", "a", "c"}));
}

TEST_F(DrawOrderTest, OnlyActiveEnabledRenderersDrawAndFreedOnesLeave) {
  engine::SpriteRenderer* a = Sprite("a", 0);
  engine::SpriteRenderer* b = Sprite("b", 0);
  engine::SpriteRenderer* c = Sprite("c", 0);
  b->SetEnabled(false);
  c->GetNode().SetActive(false);
  EXPECT_EQ(Order(), (std::vector<std::string>{"a"}));
  // Switched back on in the reverse of their creation order, b and c must still return to their
  // old places.
  c->GetNode().SetActive(true);
  b->SetEnabled(true);
  engine.GetScene().Destroy(a->GetNode());
  EXPECT_EQ(Order(), (std::vector<std::string>{"a", "b", "c"}));  // until the frame ends
  engine.Frame(kFrameSeconds);
  EXPECT_EQ(Order(), (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(engine.Get<engine::RenderWorld>().RendererCount(), 2);
  // A renderer made after the removal still goes last in its order.
  Sprite("f", 0);
  EXPECT_EQ(Order(), (std::vector<std::string>{"b", "c", "f"}));
}

TEST_F(DrawOrderTest, UndrawnRenderersThatComeAndGoLeaveNoTrace) {
  // A headless run: renderers made and freed frame after frame, and nothing drawing.
  Sprite("kept low", 1);
  Sprite("kept high", 3);
  std::size_t mostSlots = 0;
  for (int frame = 0; frame < 2'000; ++frame) {
    // Order 2 puts the burst between the two kept sprites, so removals happen in the middle of the
    // order, not just at its end.
    for (int i = 0; i < 10; ++i) engine.GetScene().Destroy(Sprite("burst", 2)->GetNode());
    engine.Frame(kFrameSeconds);
    mostSlots = std::max(mostSlots, engine.Get<engine::RenderWorld>().SlotCount());
  }

  EXPECT_EQ(engine.Get<engine::RenderWorld>().RendererCount(), 2);
  // SlotCount is sampled after each frame's removals. Ten renderers come and go per frame, so a
  // peak below 200 shows that slots are reclaimed even though Order() is not called during the
  // loop.
  EXPECT_LT(mostSlots, 200u);  // 20,000 were made in all
  Sprite("new", 2);
  EXPECT_EQ(Order(), (std::vector<std::string>{"kept low", "new", "kept high"}));
}

TEST_F(DrawOrderTest, TemplatesDrawOnlyThroughTheirCopies) {
  engine::Node* templ = engine.GetScene().CreateTemplate("block");
  templ->AddComponent<engine::SpriteRenderer>(engine::sprites::kHexagon)->sortingOrder = 3;
  // A plain node without a renderer, which must add nothing to the order.
  engine::Node* label = engine.GetScene().CreateNode("label", nullptr);
  label->SetParent(nullptr);
  EXPECT_TRUE(Order() == std::vector<std::string>{});
  engine::Node* copy = engine.GetScene().Instantiate(*templ);
  // Order() reports node names, so the copy gets one that tells it apart from the template.
  copy->SetName("copy");
  EXPECT_EQ(Order(), (std::vector<std::string>{"copy"}));
  auto* sprite = copy->GetComponent<engine::SpriteRenderer>();
  EXPECT_EQ(sprite->sortingOrder, 3);
  EXPECT_EQ(sprite->Sprite(), engine::sprites::kHexagon);
}

}  // namespace
}  // namespace render_test
