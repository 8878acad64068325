// Node transforms and the hierarchy: world values through rotated and scaled parents, parenting
// with or without keeping the world transform, sibling order, and refused moves.
#include <string>
#include <vector>

#include "core_support.h"

namespace core_test {
namespace {

using engine::LogLevel;
using engine::Node;
using engine::Vec3;

// Checks node transforms against values worked out by hand, mostly under one parent that is moved,
// turned and scaled, so that a missing or misordered step in the composition shows in the numbers.
// World values come from local ones by scaling, then turning, then adding the parent's position,
// and the world setters go the other way. The later tests change the hierarchy itself and read
// sibling order back as a string of names. The tolerance absorbs float rounding in the sines and
// cosines.
constexpr float kTolerance = 1e-4f;

void ExpectNear(Vec3 actual, Vec3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

// Expected numbers throughout the tests depend on this parent's values, so changing them means
// working those numbers out again.
class CoreTransform : public EngineTest {
 protected:
  // parent at (10, 5, 1), turned 90 degrees, scaled 2 in x and y.
  void SetUp() override {
    parent = scene.CreateNode("parent");
    parent->SetLocalPosition({10, 5, 1});
    parent->SetLocalRotation(90);
    parent->SetLocalScale({2, 2, 1});
  }

  Node* parent = nullptr;
};

TEST_F(CoreTransform, WorldValuesComposeThroughRotatedScaledParents) {
  Node* child = scene.CreateNode("child", parent);
  child->SetLocalPosition({1, 0, 0.5f});
  child->SetLocalRotation(30);
  child->SetLocalScale({0.5f, 3, 1});
  Node* grandchild = scene.CreateNode("grandchild", child);
  grandchild->SetLocalPosition({0, 1, 0});

  // Local (1, 0) is scaled to (2, 0), turned 90 degrees to (0, 2) and moved by (10, 5) to (10, 7);
  // the depths add up to 1.5.
  ExpectNear(child->Position(), {10, 7, 1.5f}, "child position");
  EXPECT_NEAR(child->Rotation(), 120, kTolerance);
  // Scales multiply axis by axis: 0.5 * 2 and 3 * 2.
  ExpectNear(child->LossyScale(), {1, 6, 1}, "child scale");
  // (0, 1) scaled by (1, 6) and turned 120 degrees: (-6 sin 120, 6 cos 120).
  ExpectNear(grandchild->Position(), {10 - 5.196152f, 7 - 3, 1.5f}, "grandchild position");

  const Vec3 world = child->TransformPoint({2, -1, 0});
  ExpectNear(child->InverseTransformPoint(world), {2, -1, 0}, "round trip");

  // A world position set on a nested node has to be carried back through both parents to find the
  // local one.
  grandchild->SetPosition({0, 0, 0});
  ExpectNear(grandchild->Position(), {0, 0, 0}, "set world position");
  grandchild->SetRotation(10);
  EXPECT_NEAR(grandchild->Rotation(), 10, kTolerance);
  // The parents turn by 120 degrees in all, so a world rotation of 10 needs 10 - 120 locally.
  EXPECT_NEAR(grandchild->LocalRotation(), -110, kTolerance);
}

TEST_F(CoreTransform, SetPlanarPoseMovesInThePlaneAndKeepsTheWorldDepth) {
  // What SetPosition and SetRotation give for the same world x, y and rotation, as a root and
  // under the turned, scaled parent; the world z stays and the children follow.
  for (Node* under : {static_cast<Node*>(nullptr), parent}) {
    SCOPED_TRACE(under != nullptr ? "under the parent" : "a root");
    Node* node = scene.CreateNode("node", under);
    node->SetLocalPosition({1, 2, 0.5f});
    node->SetLocalRotation(15);
    Node* child = scene.CreateNode("child", node);
    child->SetLocalPosition({1, 0, 0});
    // 0.5 as a root and 1.5 under the parent, whose own depth is 1.
    const float z = node->Position().z;
    // Taken before the move, to show that a change to a node also changes its child's version.
    // Just the difference matters, not its size.
    const auto version = child->TransformVersion();

    node->SetPlanarPose({3, -4}, 30);

    ExpectNear(node->Position(), {3, -4, z}, "position");
    EXPECT_NEAR(node->Rotation(), 30, kTolerance);
    // 1 as a root and 2 under the parent. The x scale will do for both axes because x and y are
    // scaled alike.
    const float s = node->LossyScale().x;  // (1, 0) turned 30 degrees, scaled
    ExpectNear(child->Position(), {3 + s * 0.8660254f, -4 + s * 0.5f, z}, "child");
    EXPECT_NE(child->TransformVersion(), version);

    // The twin starts from the same local pose and gets there by the two separate setters. Under
    // the parent both should end at local (-4.5, 3.5, 0.5) with a rotation of -60.
    Node* twin = scene.CreateNode("twin", under);
    twin->SetLocalPosition({1, 2, 0.5f});
    twin->SetPosition({3, -4, z});
    twin->SetRotation(30);
    ExpectNear(node->LocalPosition(), twin->LocalPosition(), "local position");
    EXPECT_NEAR(node->LocalRotation(), twin->LocalRotation(), kTolerance);
  }
}

TEST_F(CoreTransform, MovingAParentMovesItsDescendants) {
  Node* child = scene.CreateNode("child", parent);
  child->SetLocalPosition({1, 0, 0});
  // Reading the world position before the parent moves means that a stored value, if one is kept,
  // would be stale in the check after it.
  ExpectNear(child->Position(), {10, 7, 1}, "before");
  const auto version = child->TransformVersion();

  parent->SetLocalPosition({0, 0, 0});
  parent->SetLocalRotation(0);

  EXPECT_NE(child->TransformVersion(), version);
  // The parent is now at the origin and unturned but still scaled by 2, so local (1, 0) lands on
  // (2, 0).
  ExpectNear(child->Position(), {2, 0, 0}, "after");
  EXPECT_NEAR(child->Rotation(), 0, kTolerance);
}

TEST_F(CoreTransform, SetParentKeepsWorldOrLocalTransform) {
  // The values expected after the move; the node starts with the same local values in both cases.
  struct Case {
    bool worldPositionStays;
    Vec3 position, localPosition, scale, localScale;
    float rotation, localRotation;
  };
  // Kept in the world, (3, 4) lies (-7, -1) from the parent, which turned back 90 degrees is (-1,
  // 7) and halved is (-0.5, 3.5). Kept locally, (3, 4) doubles to (6, 8), turns to (-8, 6) and
  // lands on (2, 11).
  const Case cases[] = {
      // Kept in the world: the local values are worked out under the turned, scaled parent.
      {true, {3, 4, 0}, {-0.5f, 3.5f, -1}, {2, 2, 1}, {1, 1, 1}, 45, -45},
      // Kept locally: the world values follow the parent.
      {false, {2, 11, 1}, {3, 4, 0}, {4, 4, 1}, {2, 2, 1}, 135, 45},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.worldPositionStays ? "world stays" : "local stays");
    Node* node = scene.CreateNode("node");
    node->SetLocalPosition({3, 4, 0});
    node->SetLocalRotation(45);
    node->SetLocalScale({2, 2, 1});

    node->SetParent(parent, test.worldPositionStays);

    EXPECT_EQ(node->Parent(), parent);
    // A newly attached node goes last among its siblings, and likewise last among the roots when
    // it is detached below.
    EXPECT_EQ(parent->Child(parent->ChildCount() - 1), node);
    ExpectNear(node->Position(), test.position, "position");
    ExpectNear(node->LocalPosition(), test.localPosition, "local position");
    ExpectNear(node->LossyScale(), test.scale, "scale");
    ExpectNear(node->LocalScale(), test.localScale, "local scale");
    EXPECT_NEAR(node->Rotation(), test.rotation, kTolerance);
    EXPECT_NEAR(node->LocalRotation(), test.localRotation, kTolerance);

    // Back to a root, keeping the world transform.
    const Vec3 world = node->Position();
    // With the second argument left out, the world transform is kept. A root has no parent to
    // compose with, so its local position must then equal its world position.
    node->SetParent(nullptr);
    EXPECT_EQ(node->Parent(), nullptr);
    EXPECT_EQ(scene.Root(scene.RootCount() - 1), node);
    ExpectNear(node->Position(), world, "as a root");
    ExpectNear(node->LocalPosition(), world, "as a root, local");
    EXPECT_NEAR(node->Rotation(), test.rotation, kTolerance);
  }
}

TEST_F(CoreTransform, SetParentUpdatesActivity) {
  // Runs the scene once first, so that the component added below wakes at once rather than in a
  // later frame.
  eng.Frame(0.0f);
  parent->SetActive(false);
  Node* node = scene.CreateNode("node");
  node->AddComponent<LifeProbe>(trace, "N");

  node->SetParent(parent);
  EXPECT_FALSE(node->ActiveInHierarchy());
  node->SetParent(nullptr);
  EXPECT_TRUE(node->ActiveInHierarchy());

  // Awake appears once, while enabling follows the parent's activity. No frame runs after the
  // component is added, so the callbacks have to come from within the calls themselves.
  EXPECT_EQ(trace, (Trace{"N.Awake", "N.OnEnable", "N.OnDisable", "N.OnEnable"}));
}

// Joins the names in sibling order with nothing between them, so one-letter names give strings
// such as "acbd".
std::string ChildNames(const Node& node) {
  std::string names;
  for (int i = 0; i < node.ChildCount(); ++i) names += node.Child(i)->Name();
  return names;
}

std::string RootNames(const engine::Scene& scene) {
  std::string names;
  for (int i = 0; i < scene.RootCount(); ++i) names += scene.Root(i)->Name();
  return names;
}

TEST_F(CoreTransform, SiblingIndexIsClampedToTheSiblings) {
  struct Case {
    int index;
    const char* order;
  };
  // The index is the place "b" ends up in, counted with it already taken out: 2 gives "acbd", not
  // "abcd". With four siblings, 3 is the last place, and 4 and 99 fall back to it.
  const Case cases[] = {{-5, "bacd"}, {0, "bacd"}, {1, "abcd"}, {2, "acbd"},
                        {3, "acdb"},  {4, "acdb"}, {99, "acdb"}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.index);
    Node* holder = scene.CreateNode("holder");
    // Roots need an engine of their own, since the fixture's scene already has the parent and the
    // holders among its roots.
    engine::Engine other;
    other.GetLog().SetEcho(false);
    for (const char* name : {"a", "b", "c", "d"}) {
      scene.CreateNode(name, holder);
      other.GetScene().CreateNode(name);
    }

    holder->Child(1)->SetSiblingIndex(test.index);
    other.GetScene().Root(1)->SetSiblingIndex(test.index);

    EXPECT_EQ(ChildNames(*holder), test.order);
    EXPECT_EQ(RootNames(other.GetScene()), test.order);
    EXPECT_EQ(holder->FindChild("b")->SiblingIndex(),
              static_cast<int>(std::string(test.order).find('b')));
  }
}

TEST_F(CoreTransform, SetParentToTheSameParentMovesToTheEnd) {
  for (const char* name : {"a", "b", "c"}) scene.CreateNode(name, parent);

  parent->FindChild("a")->SetParent(parent);

  EXPECT_EQ(ChildNames(*parent), "bca");
}

TEST_F(CoreTransform, ImpossibleParentsAreRefusedWithAnError) {
  Node* child = scene.CreateNode("child", parent);
  Node* grandchild = scene.CreateNode("grandchild", child);
  // Comes after "child", so a refused move that still put "child" at the end would change its
  // index from 0 to 1.
  scene.CreateNode("sibling", parent);
  Node* tmpl = scene.CreateTemplate("template");
  Node* tmplChild = scene.CreateNode("template child", tmpl);
  engine::Engine other;
  other.GetLog().SetEcho(false);
  Node* foreign = other.GetScene().CreateNode("foreign");

  struct Case {
    const char* what;
    Node* node;
    Node* newParent;
  };
  // The first three would close a loop in the hierarchy, at zero, one and two levels down. The
  // others would cross between live nodes and templates, in either direction, or between scenes.
  const Case cases[] = {
      {"under itself", child, child},
      {"under its child", child, grandchild},
      {"root under its grandchild", parent, grandchild},
      {"live under a template", child, tmpl},
      {"template under a live node", tmplChild, parent},
      {"into another scene", child, foreign},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    eng.GetLog().ClearEntries();
    // Read afresh for each case. The cases can share one tree because a refused move must leave it
    // as it was.
    Node* oldParent = test.node->Parent();
    const int oldIndex = test.node->SiblingIndex();
    const Vec3 oldPosition = test.node->Position();

    test.node->SetParent(test.newParent);

    EXPECT_EQ(LogTexts(LogLevel::kError).size(), 1u);
    EXPECT_EQ(test.node->Parent(), oldParent);
    EXPECT_EQ(test.node->SiblingIndex(), oldIndex);
    ExpectNear(test.node->Position(), oldPosition, "position");
  }
  // Catches what the checks on the moved node miss: a parent listing a child twice, or one that
  // was refused.
  EXPECT_EQ(ChildNames(*parent), "childsibling");
  EXPECT_EQ(ChildNames(*child), "grandchild");
  EXPECT_EQ(foreign->ChildCount(), 0);
}

}  // namespace
}  // namespace core_test
