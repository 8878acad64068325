// Stopping a component's animations by its key: completing or not, endless sequences, and tweens
// that were appended into a sequence of another component.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/tween/tween_library.h"
#include "engine/ui/graphic.h"
#include "ui/actions.h"
#include "ui/engine_fixture.h"
#include "ui/extend_node.h"

namespace dribo {
namespace {

using testing::EngineFixture;

// Sets up an image on a panel and a text on a child node, so tests have two components with
// separate keys. Each test starts tweens, stops them partway through ExtendNode::ClearActions,
// then runs on past their natural end to see that nothing stopped still moves or calls back. The
// panel's z of 2 shows whether completing a move disturbs z.
class ClearActionsTest : public EngineFixture {
 protected:
  ClearActionsTest() {
    node = MakeNode("Panel");
    node->SetLocalPosition({0.0f, 0.0f, 2.0f});
    image = node->AddComponent<engine::Image>();
    label = MakeNode("Label", node)->AddComponent<engine::Text>();
  }

  engine::Node* node = nullptr;
  engine::Image* image = nullptr;
  engine::Text* label = nullptr;
};

// The parameter is the complete flag handed to ClearActions.
class ClearActionsCompleteTest : public ClearActionsTest,
                                 public ::testing::WithParamInterface<bool> {};

// The sequence lasts 2 s: a move, then a fade, then the callback. Stopping it at 0.5 s catches the
// move halfway and the fade not yet begun.
TEST_P(ClearActionsCompleteTest, StopsASequenceWithoutRunningItsCallback) {
  const bool complete = GetParam();
  int calls = 0;
  engine::Tween sequence = Actions::sequence(*image)
                               .Append(Actions::moveTo(*image, 10.0f, 20.0f, 1.0f))
                               .Append(Actions::alpha(*image, 0.2f, 1.0f))
                               .AppendCallback([&] { ++calls; });
  RunFor(0.5f);
  const engine::Vec3 standing = node->LocalPosition();
  // Both guards make sure the node is really between start and target; otherwise the two modes
  // could not be told apart below.
  ASSERT_GT(standing.x, 0.0f);
  ASSERT_LT(standing.x, 10.0f);

  ExtendNode::ClearActions(*image, complete);
  EXPECT_FALSE(sequence.IsActive());
  if (complete) {
    // Also the fade that had not begun yet takes its final value.
    EXPECT_EQ(node->LocalPosition(), (engine::Vec3{10.0f, 20.0f, 2.0f}));
    EXPECT_FLOAT_EQ(image->Alpha(), 0.2f);
  } else {
    EXPECT_EQ(node->LocalPosition(), standing);
    EXPECT_FLOAT_EQ(image->Alpha(), 1.0f);
  }
  // Taken after the stop, so the same checks below serve both modes.
  const engine::Vec3 afterStop = node->LocalPosition();
  const float alphaAfterStop = image->Alpha();

  // Longer than the whole sequence, so a surviving step or a late callback would have shown itself
  // by now.
  RunFor(3.0f);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(node->LocalPosition(), afterStop);
  EXPECT_FLOAT_EQ(image->Alpha(), alphaAfterStop);
  // Counts the whole library, so a leftover move or fade would be noticed as well as the sequence
  // itself.
  EXPECT_EQ(engine.Get<engine::TweenLibrary>().ActiveCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, ClearActionsCompleteTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Completing" : "NotCompleting";
                         });

// Completing is requested, yet the node must stay where it stands.
TEST_F(ClearActionsTest, EndlessSequenceIsJustStopped) {
  int passes = 0;
  // Out to x = 10 and back to 0, again and again.
  engine::Tween sequence = Actions::sequence(*image)
                               .Append(Actions::moveTo(*image, 10.0f, 0.0f, 0.5f))
                               .Append(Actions::moveTo(*image, 0.0f, 0.0f, 0.5f))
                               .AppendCallback([&] { ++passes; })
                               .SetLoops(engine::kLoopForever);
  // One pass takes 1 s, so 1.25 s ends in the outward half of the second pass with the callback
  // run once.
  RunFor(1.25f);
  ASSERT_GE(passes, 1);
  const engine::Vec3 standing = node->LocalPosition();
  ASSERT_GT(standing.x, 0.5f) << "half-way out on the second pass";
  const int passesBefore = passes;

  ExtendNode::ClearActions(*image, true);
  EXPECT_FALSE(sequence.IsActive());
  EXPECT_EQ(node->LocalPosition(), standing) << "an endless sequence has no end to jump to";
  // A full pass more: a sequence still alive would raise the count and move the node.
  RunFor(1.0f);
  EXPECT_EQ(passes, passesBefore);
  EXPECT_EQ(node->LocalPosition(), standing);
}

TEST_F(ClearActionsTest, FadeAppendedIntoAnotherComponentsSequenceIsOutOfReachOfItsOwnKey) {
  // The sequence carries the image's key, and the label's fade is now driven by it.
  engine::Tween sequence = Actions::sequence(*image).Append(Actions::alpha(*label, 0.0f, 1.0f));
  RunFor(0.25f);
  const float standing = label->Alpha();
  ASSERT_LT(standing, 1.0f);

  ExtendNode::ClearActions(*label, true);
  EXPECT_TRUE(sequence.IsActive());
  EXPECT_FLOAT_EQ(label->Alpha(), standing) << "not completed either";
  // Reaches 1.25 s in total, past the 1 s fade, so the untouched sequence plays to its end.
  RunFor(1.0f);
  EXPECT_FLOAT_EQ(label->Alpha(), 0.0f);
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(ClearActionsTest, TwoComponentsOfOneNodeHaveTheirOwnKeys) {
  // On the same node as the image, so a key taken from the node would stop both fades.
  auto* second = node->AddComponent<engine::Text>();
  Actions::alpha(*image, 0.0f, 1.0f);
  Actions::alpha(*second, 0.0f, 1.0f);
  RunFor(0.25f);

  ExtendNode::ClearActions(*image, true);
  EXPECT_FLOAT_EQ(image->Alpha(), 0.0f);
  EXPECT_GT(second->Alpha(), 0.0f);
  // Just the second component's fade is left.
  EXPECT_EQ(engine.Get<engine::TweenLibrary>().ActiveCount(), 1);
  RunFor(1.0f);
  EXPECT_FLOAT_EQ(second->Alpha(), 0.0f);
}

}  // namespace
}  // namespace dribo
