// Node helpers: sibling order, attaching a child under a parent, visibility and the local
// transform setters, destroying a node.
#include "ui/extend_node.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "ui/engine_fixture.h"

namespace dribo {
namespace {

using testing::EngineFixture;

// An empty component that can be put on any node, giving tests something to pass to the component
// forms of the helpers.
class Marker final : public engine::Component {};

// Names the suite for the plain tests; the parameterized ones have fixtures of their own.
class ExtendNodeTest : public EngineFixture {};

// For values that pass through a rotated or scaled parent, where rounding rules out an exact
// comparison.
void ExpectNear(engine::Vec3 actual, engine::Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Copies the children in sibling order, so one comparison checks order, count and identity
// together.
std::vector<engine::Node*> Children(const engine::Node& parent) {
  std::vector<engine::Node*> out;
  for (int i = 0; i < parent.ChildCount(); ++i) out.push_back(parent.Child(i));
  return out;
}

// --- sibling order ---------------------------------------------------------------------------

struct ZIndexCase {
  // The index asked for, which may lie outside the valid range.
  int index;
  // Where the node must end up among three siblings, from 0 to 2.
  int expected;
};

// Prints a case as "99 -> 2" in failure messages.
void PrintTo(const ZIndexCase& c, std::ostream* os) {
  *os << c.index << " -> " << c.expected;
}

class ExtendNodeZIndexTest : public EngineFixture,
                             public ::testing::WithParamInterface<ZIndexCase> {};

// An index beyond the end becomes the last place and a negative one the first: 99 gives 2 and -5
// gives 0.
TEST_P(ExtendNodeZIndexTest, MovesTheMiddleOfThreeSiblingsToTheClampedPlace) {
  const ZIndexCase& c = GetParam();
  // The same move through the node form and the component form, on two parents.
  for (bool viaComponent : {false, true}) {
    SCOPED_TRACE(viaComponent ? "component" : "node");
    // Fresh nodes on each pass, so the second form does not start from the order the first one
    // left.
    engine::Node* parent = MakeNode("Parent");
    engine::Node* a = MakeNode("a", parent);
    engine::Node* b = MakeNode("b", parent);
    engine::Node* d = MakeNode("d", parent);
    if (viaComponent) {
      ExtendNode::SetZIndex(*b->AddComponent<Marker>(), c.index);
    } else {
      ExtendNode::SetZIndex(*b, c.index);
    }
    EXPECT_EQ(b->SiblingIndex(), c.expected);
    // Leaving out b shows that only b moved relative to the rest; its own index alone would not
    // reveal a and d swapped.
    std::vector<engine::Node*> others;
    for (engine::Node* n : Children(*parent)) {
      if (n != b) others.push_back(n);
    }
    EXPECT_EQ(others, (std::vector<engine::Node*>{a, d})) << "the others keep their order";
  }
}

// Covers far past the end, one past it (3), both ends, below zero, and 1, the place b already has.
INSTANTIATE_TEST_SUITE_P(Indexes, ExtendNodeZIndexTest,
                         ::testing::Values(ZIndexCase{99, 2}, ZIndexCase{3, 2}, ZIndexCase{2, 2},
                                           ZIndexCase{0, 0}, ZIndexCase{-5, 0}, ZIndexCase{1, 1}),
                         [](const ::testing::TestParamInfo<ZIndexCase>& info) {
                           const int i = info.param.index;
                           // A minus sign is not allowed in a test name, so -5 becomes "Minus5".
                           return (i < 0 ? "Minus" + std::to_string(-i) : std::to_string(i));
                         });

// Both calls would swap the two roots if they took effect: the second is asked to go first and the
// first to go last.
TEST_F(ExtendNodeTest, SetZIndexWithoutParentLeavesTheRootOrder) {
  engine::Node* first = MakeNode("first");
  engine::Node* second = MakeNode("second");
  ExtendNode::SetZIndex(*second, 0);
  ExtendNode::SetZIndex(*first->AddComponent<Marker>(), 99);
  EXPECT_EQ(engine.GetScene().Root(0), first);
  EXPECT_EQ(engine.GetScene().Root(1), second);
}

// --- attaching -------------------------------------------------------------------------------

enum class AttachForm { kComponentToComponent, kNodeToComponent, kNodeToNode };

struct AttachCase {
  const char* name;
  AttachForm form;
  // True keeps the child's world position and rotation; false puts it at the new parent's origin,
  // apart from z.
  bool worldPositionStays;
};

void PrintTo(const AttachCase& c, std::ostream* os) {
  *os << c.name;
}

class ExtendNodeAddActorTest : public EngineFixture,
                               public ::testing::WithParamInterface<AttachCase> {
 protected:
  // Picks the AddActor overload under test. Markers are added here, just before the call, so the
  // cases can share one setup made of plain nodes.
  void Attach(engine::Node& parent, engine::Node& child, const AttachCase& c) {
    switch (c.form) {
      case AttachForm::kComponentToComponent:
        ExtendNode::AddActor(*parent.AddComponent<Marker>(), *child.AddComponent<Marker>(),
                             c.worldPositionStays);
        break;
      case AttachForm::kNodeToComponent:
        ExtendNode::AddActor(parent, *child.AddComponent<Marker>(), c.worldPositionStays);
        break;
      case AttachForm::kNodeToNode:
        ExtendNode::AddActor(parent, child, c.worldPositionStays);
        break;
    }
  }
};

// The scale becomes 1 in both modes, even when the world position stays. The child's world scale
// thus drops from 2 * 3 = 6 to 0.5 * 1 = 0.5.
TEST_P(ExtendNodeAddActorTest, ChildBecomesLastWithUnitScale) {
  const AttachCase& c = GetParam();
  engine::Node* oldParent = MakeNode("Old");
  // The old parent is moved, turned and scaled, and the new one differs in place and scale, so
  // keeping the world position needs real conversion and cannot pass by copying local values.
  oldParent->SetLocalPosition({10.0f, 20.0f, 3.0f});
  oldParent->SetLocalRotation(30.0f);
  oldParent->SetLocalScale({2.0f, 2.0f, 2.0f});
  engine::Node* child = MakeNode("Child", oldParent);
  child->SetLocalPosition({5.0f, 7.0f, -1.0f});
  child->SetLocalScale({3.0f, 3.0f, 3.0f});

  engine::Node* parent = MakeNode("New");
  parent->SetLocalPosition({-4.0f, 6.0f, 1.0f});
  parent->SetLocalScale({0.5f, 0.5f, 0.5f});
  // Already there before the attach, so being last differs from being first.
  engine::Node* sibling = MakeNode("Sibling", parent);

  // Must be read before Attach, which changes the parent these values depend on.
  const engine::Vec3 worldBefore = child->Position();
  const float worldRotationBefore = child->Rotation();
  Attach(*parent, *child, c);

  EXPECT_EQ(child->Parent(), parent);
  EXPECT_EQ(Children(*parent), (std::vector<engine::Node*>{sibling, child}));
  EXPECT_EQ(oldParent->ChildCount(), 0);
  EXPECT_EQ(child->LocalScale(), (engine::Vec3{1.0f, 1.0f, 1.0f}));
  if (c.worldPositionStays) {
    ExpectNear(child->Position(), worldBefore);
    EXPECT_NEAR(child->Rotation(), worldRotationBefore, 1e-4f);
  } else {
    // Only x, y and the rotation are reset; the local z of -1 survives.
    ExpectNear(child->LocalPosition(), {0.0f, 0.0f, -1.0f});
    EXPECT_NEAR(child->LocalRotation(), 0.0f, 1e-4f);
  }
}

// Each of the three overloads runs in both modes.
INSTANTIATE_TEST_SUITE_P(
    Forms, ExtendNodeAddActorTest,
    ::testing::Values(AttachCase{"ComponentKeepWorld", AttachForm::kComponentToComponent, true},
                      AttachCase{"ComponentAtOrigin", AttachForm::kComponentToComponent, false},
                      AttachCase{"NodeComponentKeepWorld", AttachForm::kNodeToComponent, true},
                      AttachCase{"NodeComponentAtOrigin", AttachForm::kNodeToComponent, false},
                      AttachCase{"NodeNodeKeepWorld", AttachForm::kNodeToNode, true},
                      AttachCase{"NodeNodeAtOrigin", AttachForm::kNodeToNode, false}),
    [](const ::testing::TestParamInfo<AttachCase>& info) { return info.param.name; });

// The parent does not change, but the call still has its full effect: the child goes from first to
// last, and its x, y and scale are reset.
TEST_F(ExtendNodeTest, AddActorUnderTheSameParentMovesTheChildOnTop) {
  engine::Node* parent = MakeNode("Parent");
  engine::Node* child = MakeNode("Child", parent);
  engine::Node* other = MakeNode("Other", parent);
  child->SetLocalPosition({5.0f, 7.0f, -1.0f});
  child->SetLocalScale({0.6f, 0.6f, 0.6f});
  ExtendNode::AddActor(*parent, *child, false);
  EXPECT_EQ(Children(*parent), (std::vector<engine::Node*>{other, child}));
  EXPECT_EQ(child->LocalPosition(), (engine::Vec3{0.0f, 0.0f, -1.0f}));
  EXPECT_EQ(child->LocalScale(), (engine::Vec3{1.0f, 1.0f, 1.0f}));
}

// --- visibility and local transform ----------------------------------------------------------

TEST_F(ExtendNodeTest, VisibilityIsTheNodesOwnFlag) {
  engine::Node* parent = MakeNode("Parent");
  engine::Node* child = MakeNode("Child", parent);
  auto* marker = child->AddComponent<Marker>();
  ExtendNode::SetVisible(*parent, false);
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_TRUE(ExtendNode::IsVisible(*marker)) << "a hidden parent does not hide the own flag";

  // With the own flag off, showing the parent again must not bring the child back; the child
  // appears once both flags are on.
  ExtendNode::SetVisible(*marker, false);
  EXPECT_FALSE(ExtendNode::IsVisible(*marker));
  ExtendNode::SetVisible(*parent, true);
  EXPECT_FALSE(child->ActiveInHierarchy());
  ExtendNode::SetVisible(*marker, true);
  EXPECT_TRUE(child->ActiveInHierarchy());
}

// The parent is moved, turned and scaled, so a setter that wrote world values would leave other
// local numbers than those expected here.
TEST_F(ExtendNodeTest, TransformSettersWorkOnLocalValuesUnderAMovedParent) {
  engine::Node* parent = MakeNode("Parent");
  parent->SetLocalPosition({100.0f, 50.0f, 5.0f});
  parent->SetLocalRotation(45.0f);
  parent->SetLocalScale({2.0f, 2.0f, 2.0f});
  engine::Node* node = MakeNode("Node", parent);
  node->SetLocalPosition({1.0f, 1.0f, -2.0f});
  auto* marker = node->AddComponent<Marker>();

  // Comparing addresses checks that the setter returns the very object it was given, so calls can
  // be chained. The two-number form leaves z at -2.
  EXPECT_EQ(&ExtendNode::SetPosition(*marker, 3.0f, 4.0f), marker);
  EXPECT_EQ(node->LocalPosition(), (engine::Vec3{3.0f, 4.0f, -2.0f}));
  EXPECT_EQ(&ExtendNode::SetPosition(*node, 6.0f, 7.0f), node);
  EXPECT_EQ(node->LocalPosition(), (engine::Vec3{6.0f, 7.0f, -2.0f}));
  // The vector form does replace z, unlike the calls above.
  ExtendNode::SetPosition(*marker, engine::Vec3{8.0f, 9.0f, 10.0f});
  EXPECT_EQ(node->LocalPosition(), (engine::Vec3{8.0f, 9.0f, 10.0f}));
  ExtendNode::SetRotation(*marker, 30.0f);
  EXPECT_FLOAT_EQ(node->LocalRotation(), 30.0f);
  // One number sets all three axes, z included.
  ExtendNode::SetScale(*marker, 0.5f);
  EXPECT_EQ(node->LocalScale(), (engine::Vec3{0.5f, 0.5f, 0.5f}));
}

// --- destroying ------------------------------------------------------------------------------

TEST_F(ExtendNodeTest, DestroyKeepsTheNodeAttachedUntilTheEndOfTheFrame) {
  engine::Node* parent = MakeNode("Parent");
  engine::Node* node = MakeNode("Node", parent);
  auto* marker = node->AddComponent<Marker>();
  // Tells after the frame whether the node is gone; the plain pointer must not be followed by
  // then.
  engine::Ref<engine::Node> nodeRef(node);

  ExtendNode::Destroy(*marker);
  // Destroy has only marked the node so far, so code later in the same frame still finds it under
  // its parent.
  EXPECT_EQ(node->Parent(), parent);
  EXPECT_EQ(parent->ChildCount(), 1);
  // One frame carries out the removal, and the parent's child list shrinks with it.
  engine.Frame(testing::kFrameSeconds);
  EXPECT_FALSE(nodeRef);
  EXPECT_EQ(parent->ChildCount(), 0);
}

}  // namespace
}  // namespace dribo
