// Hit-testing: which node a pointer at a screen point is over. Canvases topmost first, later
// siblings and children on top, inactive, disabled and non-target graphics skipped, groups that
// let hits through, and the raycasters for the world below the UI.
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/ui/canvas_group.h"
#include "ui_support.h"

namespace ui_test {
namespace {

using engine::Node;
using engine::Vec2;

// Points of the standard scene (a 720x1280 screen, one canvas unit per pixel).
constexpr Vec2 kOnlyA{300, 640};
// Lies in the strip x 360..460 where a and b overlap, and left of b.child, which begins at x 465,
// so nothing but the order of the two siblings decides the hit.
constexpr Vec2 kAAndB{400, 640};
constexpr Vec2 kChildOfB{490, 640};
// x 545 is right of b.child (ends at 515) and of a (ends at 460) but still inside b (ends at 560).
// With b out of the way, only back is left at this point.
constexpr Vec2 kOnlyB{545, 640};
constexpr Vec2 kBack{100, 100};
constexpr Vec2 kPanel{360, 240};

// The members are public because the lambdas in the case table change the scene through a HitTest
// reference; protected access would not let a test's own subclass do that.
class HitTest : public UiTest {
 public:
  // low (order 0): back (full screen), a (260..460 x 540..740), b (360..560, a later sibling),
  //                b.child (465..515 x 615..665);
  // high (order 1): panel (260..460 x 140..340), above back.
  void SetUp() override {
    Frames();  // play has begun: what is built from here on is created at once
    // Creation order matters here. low comes before high and a before b, and the cases with equal
    // sorting orders or overlapping images take the later one as the upper one.
    low = MakeCanvas("low", 0);
    MakeRect("back", &low->GetNode(), Stretched())->GetNode().AddComponent<engine::Image>();
    a = MakeImage("a", &low->GetNode(), {0, 0}, 200);
    b = MakeImage("b", &low->GetNode(), {100, 0}, 200);
    child = MakeImage("b.child", &b->GetNode(), {30, 0}, 50);
    high = MakeCanvas("high", 1);
    MakeImage("panel", &high->GetNode(), {0, -400}, 200);
  }

  // SetUp assigns these pointers anew on each run. Once the scene's roots are destroyed, the old
  // values must not be used until SetUp has run again.
  engine::Canvas* low = nullptr;
  engine::Canvas* high = nullptr;
  engine::Image* a = nullptr;
  engine::Image* b = nullptr;
  engine::Image* child = nullptr;
};

// Each case builds the standard scene, applies one change and asks for the hit at one point, so a
// case differs from its neighbours in that change or point alone.
TEST_F(HitTest, TopmostTargetWins) {
  struct Case {
    const char* name;
    // Takes the fixture as an argument and reads its pointers only when called. It can therefore
    // be written once in the table and still reach the nodes of a scene built later.
    std::function<void(HitTest&)> change;
    Vec2 point;
    // The name of the node that must be hit; an empty string means that nothing is hit.
    const char* expected;
  };
  const auto nothing = [](HitTest&) {};
  const Case cases[] = {
      {"a alone", nothing, kOnlyA, "a"},
      {"the later sibling lies on top", nothing, kAAndB, "b"},
      {"a child lies above its parent", nothing, kChildOfB, "b.child"},
      {"the parent where its child is not", nothing, kOnlyB, "b"},
      {"the background", nothing, kBack, "back"},
      {"edges count as inside", nothing, {260, 540}, "a"},
      {"moving a to the end puts it on top", [](HitTest& t) { t.a->GetNode().SetSiblingIndex(5); },
       kAAndB, "a"},
      {"the higher canvas lies above", nothing, kPanel, "panel"},
      {"a lower sorting order puts the canvas below", [](HitTest& t) { t.high->sortingOrder = -1; },
       kPanel, "back"},
      {"equal orders: the later canvas in the scene lies on top",
       [](HitTest& t) { t.high->sortingOrder = 0; }, kPanel, "panel"},
      {"equal orders, the first canvas moved after the other",
       [](HitTest& t) {
         // Both steps are needed. Equal orders make the position in the scene decide, and moving
         // low behind high then reverses the result of the case before, so back covers panel.
         t.high->sortingOrder = 0;
         t.low->GetNode().SetSiblingIndex(1);
       },
       kPanel, "back"},
      {"an inactive node is skipped", [](HitTest& t) { t.b->GetNode().SetActive(false); }, kAAndB,
       "a"},
      {"an inactive parent hides its children", [](HitTest& t) { t.b->GetNode().SetActive(false); },
       kChildOfB, "back"},
      {"a disabled graphic is skipped, its children are not",
       [](HitTest& t) { t.b->SetEnabled(false); }, kOnlyB, "back"},
      {"a disabled graphic's child still catches", [](HitTest& t) { t.b->SetEnabled(false); },
       kChildOfB, "b.child"},
      {"raycastTarget false is skipped", [](HitTest& t) { t.b->raycastTarget = false; }, kAAndB,
       "a"},
      {"alpha 0 still catches", [](HitTest& t) { t.b->SetAlpha(0); }, kAAndB, "b"},
      {"tint alpha 0 still catches",
       [](HitTest& t) {
         // Only the fourth component, alpha, goes to 0. b becomes invisible and must still win
         // over a, just as with SetAlpha(0).
         t.b->SetTintColor({1, 1, 1, 0});
       },
       kAAndB, "b"},
      {"a group that lets hits through passes them below",
       [](HitTest& t) {
         // (400, 640) is outside b.child, so this case tests b itself: the hit falls through to a.
         // The next case tests the child.
         t.b->GetNode().AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
       },
       kAAndB, "a"},
      {"... for its whole subtree",
       [](HitTest& t) {
         // The group sits on b, yet b.child lets the hit through as well. (490, 640) is right of
         // a's edge at 460, so back is the next target.
         t.b->GetNode().AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
       },
       kChildOfB, "back"},
      {"a disabled group has no effect",
       [](HitTest& t) {
         // The same group as in the case before, then disabled: b.child, which was passed over
         // there, catches again.
         auto* group = t.b->GetNode().AddComponent<engine::CanvasGroup>();
         group->SetBlocksRaycasts(false);
         group->SetEnabled(false);
       },
       kChildOfB, "b.child"},
      {"a group on a canvas opens the whole canvas",
       [](HitTest& t) {
         // The group is on the canvas's own node rather than on panel, and still opens panel, so
         // the hit reaches back on the lower canvas.
         t.high->GetNode().AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
       },
       kPanel, "back"},
      {"a group's alpha does not matter",
       [](HitTest& t) { t.b->GetNode().AddComponent<engine::CanvasGroup>()->SetAlpha(0); }, kAAndB,
       "b"},
      {"a disabled canvas catches nothing", [](HitTest& t) { t.high->SetEnabled(false); }, kPanel,
       "back"},
      {"nothing under the point", [](HitTest& t) { t.low->GetNode().SetActive(false); }, kBack, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh standard scene per case.
    for (int i = scene.RootCount() - 1; i >= 0; --i) scene.Destroy(*scene.Root(i));
    // GoogleTest calls SetUp once per test, so the loop calls it again for each case. Its opening
    // Frames() ends a frame, which is when destroyed nodes go, before new ones are made.
    SetUp();
    // Must come after SetUp, which would otherwise replace the pointers the change works through.
    c.change(*this);
    EXPECT_EQ(HitAt(c.point), c.expected);
  }
}

TEST_F(HitTest, CanvasBelowAnotherCanvasIsAskedOnItsOwn) {
  // A canvas node under the low canvas: its own sorting order counts, not the tree position.
  Node* inner = scene.CreateNode("inner", &low->GetNode());
  auto* innerCanvas = inner->AddComponent<engine::Canvas>();
  innerCanvas->sortingOrder = 2;
  // A 50-unit image centred on kPanel, inside panel and over back. All three compete at that
  // point, so the canvases' orders alone decide.
  MakeImage("inner.image", inner, {0, -400}, 50);
  EXPECT_EQ(HitAt(kPanel), "inner.image");
  innerCanvas->sortingOrder = 1;
  EXPECT_EQ(HitAt(kPanel), "panel") << "equal orders: high comes after everything under low";
  innerCanvas->sortingOrder = 0;
  high->sortingOrder = -1;
  EXPECT_EQ(HitAt(kPanel), "inner.image") << "equal orders: after its ancestor canvas";
  high->sortingOrder = 1;
  innerCanvas->sortingOrder = -5;
  EXPECT_EQ(HitAt(kPanel), "panel");
  innerCanvas->SetEnabled(false);
  EXPECT_EQ(HitAt(kPanel), "panel");
  high->GetNode().SetActive(false);
  EXPECT_EQ(HitAt(kPanel), "back") << "a disabled canvas's images catch nothing";
}

TEST_F(HitTest, HitsFollowTheScaledLayout) {
  // 1080x2340 matched by width: 1.5 pixels per unit, the canvas is 720x1560 units.
  eng.GetScreen().SetSize(1080, 2340);
  // Both standard canvases are hidden, since back fills the screen and would catch the points that
  // are meant to miss.
  low->GetNode().SetActive(false);
  high->GetNode().SetActive(false);
  engine::Canvas* canvas = MakeCanvas("scaled", 0, 0.0f);
  MakeImage("square", &canvas->GetNode(), {0, 0}, 100);  // 150 pixels around (540, 1170)
  // Half a side is 75 pixels, so 74 from the centre hits and 76 misses. If the scale were left
  // out, half a side would be 50 and the first two points would miss as well.
  EXPECT_EQ(HitAt({540 + 74, 1170}), "square");
  EXPECT_EQ(HitAt({540 - 74, 1170 + 74}), "square");
  EXPECT_EQ(HitAt({540 + 76, 1170}), "");
  EXPECT_EQ(HitAt({540, 1170 - 76}), "");
}

/// A world below the UI: one node that covers the screen's lower half, or the whole screen.
class FakeWorld : public engine::PointerRaycaster {
 public:
  // The node is kept as a plain pointer and not owned. top is a height in screen pixels and itself
  // counts as covered.
  FakeWorld(Node* node, float top) : node_(node), top_(top) {}
  // Counts the call before it may throw, and ignores x. A null result means no hit here, after
  // which the next raycaster gets its turn.
  Node* Raycast(Vec2 p) override {
    ++asked;
    if (throws) throw std::runtime_error("world lookup failed");
    return p.y <= top_ ? node_ : nullptr;
  }
  int asked = 0;
  bool throws = false;

 private:
  Node* node_;
  float top_;
};

// The raycasters are locals registered by address, so they are removed before the test returns.
// The checks are EXPECT ones, which carry on after a failure, so the removals are still reached.
TEST_F(HitTest, WorldRaycastersAnswerWhereTheUiDoesNot) {
  Node* ground = scene.CreateNode("ground");
  Node* sky = scene.CreateNode("sky");
  FakeWorld lowerHalf(ground, 640);
  FakeWorld everywhere(sky, 1280);
  // The lower priority is registered first. Order of registration and priority thus disagree, and
  // the answer "ground" below can only come from the priority.
  Events().AddRaycaster(&everywhere, 0);
  Events().AddRaycaster(&lowerHalf, 5);

  EXPECT_EQ(HitAt(kAAndB), "b") << "the UI lies above the world";
  // With a UI hit the world is not even asked, which spares its lookup.
  EXPECT_EQ(lowerHalf.asked, 0);

  low->GetNode().SetActive(false);
  high->GetNode().SetActive(false);
  EXPECT_EQ(HitAt({100, 100}), "ground") << "the higher priority is asked first";
  // y 1000 is above lowerHalf's limit of 640, so it returns null and everywhere answers.
  EXPECT_EQ(HitAt({100, 1000}), "sky") << "then the next";

  // From here lowerHalf throws at a point it would otherwise answer with ground. The exception
  // must stay inside the dispatch, be logged, and leave the turn to everywhere.
  lowerHalf.throws = true;
  EXPECT_EQ(HitAt({100, 100}), "sky") << "a failing raycaster counts as no hit";
  EXPECT_FALSE(LogTexts(engine::LogLevel::kException).empty());

  Events().RemoveRaycaster(&everywhere);
  Events().RemoveRaycaster(&lowerHalf);
  EXPECT_EQ(HitAt({100, 100}), "");
  // A null raycaster costs one warning. The count of exactly 1 also shows that nothing earlier in
  // this test logged a warning.
  Events().AddRaycaster(nullptr);
  EXPECT_EQ(LogTexts(engine::LogLevel::kWarning).size(), 1u);
}

}  // namespace
}  // namespace ui_test
