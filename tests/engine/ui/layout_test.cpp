// Canvas layout: where rectangles land for their anchors, pivot, offset and the scales above them,
// and how many screen pixels a canvas unit is for the scaler's match on real phone screens.
#include <cmath>
#include <string>

#include "ui_support.h"

namespace ui_test {
namespace {

using engine::Node;
using engine::Rect;
using engine::RectTransform;
using engine::Vec2;

// Allowed error in canvas units or pixels. Near 1000 neighbouring floats are about 6e-5 apart, so
// this leaves room for several roundings but not for a wrong layout.
constexpr float kTolerance = 1e-3f;

// Compares side by side so that a failure names the side. The failure is reported from inside this
// helper, so callers with a table set SCOPED_TRACE to tell which case it was.
void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance) << "x";
  EXPECT_NEAR(actual.y, expected.y, kTolerance) << "y";
  EXPECT_NEAR(actual.width, expected.width, kTolerance) << "width";
  EXPECT_NEAR(actual.height, expected.height, kTolerance) << "height";
}

class Layout : public UiTest {
 protected:
  // A 720x1280 screen and a canvas for the same reference: one canvas unit is one pixel.
  void SetUp() override { canvas = MakeCanvas("canvas"); }

  engine::Canvas* canvas = nullptr;
};

TEST_F(Layout, RectanglesUnderTheCanvasFollowAnchorsPivotAndOffset) {
  struct Case {
    const char* name;
    // Given as lower anchor, upper anchor, pivot, size delta and offset. A side is the anchor span
    // times the parent's side plus the delta: stretched with -20, the width is 720 - 20 = 700. The
    // pivot point is the anchors' blend at the pivot plus the offset, here 360, and the left edge
    // lies pivot times width before it: 360 - 350 = 10.
    RectSpec spec;
    Rect expected;  // canvas units, origin lower left
  };
  // clang-format off
  const Case cases[] = {
      {"centred, no offset",
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}}, {310, 615, 100, 50}},
      {"offset moves the pivot from the anchor point",
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, -280}}, {320, 335, 100, 50}},
      {"top-left anchor and pivot",
       {{0, 1}, {0, 1}, {0, 1}, {100, 50}, {10, -20}}, {10, 1210, 100, 50}},
      {"bottom-right anchor, pivot at the lower right",
       {{1, 0}, {1, 0}, {1, 0}, {80, 40}, {-5, 5}}, {635, 5, 80, 40}},
      {"pivot away from the centre with a centre anchor",
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {100, 100}, {0, 0}}, {260, 640, 100, 100}},
      {"stretch both ways with a margin",
       {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}}, {10, 20, 700, 1240}},
      {"stretch both ways, offset",
       {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {30, -10}}, {30, -10, 720, 1280}},
      {"stretch across, fixed height at the bottom",
       {{0, 0}, {1, 0}, {0.5f, 0}, {0, 200}, {0, 0}}, {0, 0, 720, 200}},
      {"stretch across with its pivot at the left: the margin comes off the right",
       {{0, 0.5f}, {1, 0.5f}, {0, 0.5f}, {-100, 60}, {0, 0}}, {0, 610, 620, 60}},
      {"stretch down the right side",
       {{1, 0}, {1, 1}, {1, 0.5f}, {120, 0}, {0, 0}}, {600, 0, 120, 1280}},
      {"anchors spanning the middle half",
       {{0.25f, 0.25f}, {0.75f, 0.75f}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, {180, 320, 360, 640}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform* rect = MakeRect(c.name, &canvas->GetNode(), c.spec);
    // The rectangle finds its canvas through the node tree; nothing hands it over.
    EXPECT_EQ(rect->GetCanvas(), canvas);
    ExpectRect(rect->CanvasRect(), c.expected);
    // Equal to the canvas rectangle only because this screen gives a scale of 1; CanvasScale
    // covers the other scales.
    ExpectRect(rect->ScreenRect(), c.expected);
    // Width and Height leave out node scales. No node here is scaled, so they match the rectangle;
    // the nested test shows them differ.
    EXPECT_NEAR(rect->Width(), c.expected.width, kTolerance);
    EXPECT_NEAR(rect->Height(), c.expected.height, kTolerance);
  }
}

TEST_F(Layout, NestedRectanglesComposeParentRectanglesAndScales) {
  // Parent: 200x200 at the centre, scaled 2, so it covers 400x400 around (360, 640).
  RectTransform* parent = MakeRect("parent", &canvas->GetNode(), Centred({200, 200}));
  parent->GetNode().SetLocalScale({2, 2, 1});
  // The scale works about the pivot, here the centre: half of 200 x 2 is 200, so the left edge is
  // 360 - 200 = 160 and the lower one 640 - 200 = 440.
  ExpectRect(parent->CanvasRect(), {160, 440, 400, 400});
  EXPECT_NEAR(parent->Width(), 200, kTolerance) << "the size stays unscaled";

  struct Case {
    const char* name;
    RectSpec spec;
    // The child's own scale, multiplied by the parent's 2. With (0.5, 3) a 50x50 child covers 50 x
    // 2 x 0.5 = 50 by 50 x 2 x 3 = 300. With x at -1 it extends left from its pivot, from 360 to
    // 260, and the width is still given as +100.
    engine::Vec3 scale;
    Rect expected;
  };
  // clang-format off
  const Case cases[] = {
      {"pinned to the parent's top right",
       {{1, 1}, {1, 1}, {1, 1}, {50, 50}, {0, 0}}, {1, 1, 1}, {460, 740, 100, 100}},
      {"the offset is scaled by the parent",
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 50}, {10, 5}}, {1, 1, 1},
       {330, 600, 100, 100}},
      {"stretched over the parent",
       {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, {1, 1, 1}, {160, 440, 400, 400}},
      {"own scale multiplies, about its own pivot",
       {{0, 0}, {0, 0}, {0, 0}, {50, 50}, {0, 0}}, {0.5f, 3, 1}, {160, 440, 50, 300}},
      {"a mirroring scale keeps a positive size",
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {50, 20}, {0, 0}}, {-1, 1, 1},
       {260, 620, 100, 40}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform* child = MakeRect(c.name, &parent->GetNode(), c.spec);
    child->GetNode().SetLocalScale(c.scale);
    // Children of earlier cases stay under the parent. They do not disturb later ones, as a child
    // is placed from its parent's rectangle and not from its siblings.
    ExpectRect(child->CanvasRect(), c.expected);
  }

  // A grandchild under a scaled child: the scales multiply down the tree.
  RectTransform* child = MakeRect("child", &parent->GetNode(), Centred({40, 40}));
  // Together with the parent's 2 this makes 3 for whatever lies below: the grandchild's offset of
  // 10 becomes 30 and its side of 10 becomes 30.
  child->GetNode().SetLocalScale({1.5f, 1.5f, 1});
  RectTransform* grandchild = MakeRect("grandchild", &child->GetNode(), Centred({10, 10}, {10, 0}));
  ExpectRect(grandchild->CanvasRect(), {360 + 30 - 15, 640 - 15, 30, 30});
}

// No frame is run between a change and the next check, so the rectangles must be right as soon as
// they are asked for. A layout refreshed only once per frame would fail here.
TEST_F(Layout, LayoutFollowsLaterChangesOfTheTree) {
  RectTransform* parent = MakeRect("parent", &canvas->GetNode(), Centred({200, 100}));
  RectTransform* child = MakeRect("child", &parent->GetNode(), Stretched());
  ExpectRect(child->CanvasRect(), {260, 590, 200, 100});

  parent->sizeDelta = {300, 100};
  // The local position acts as the offset from the anchor point: the centre rises from 640 to 740,
  // and the stretched child's lower edge becomes 740 - 50 = 690.
  parent->GetNode().SetLocalPosition({0, 100, 0});
  ExpectRect(child->CanvasRect(), {210, 690, 300, 100});

  // None of the child's own settings change. Being stretched, it takes its size from the new
  // parent, the canvas.
  child->GetNode().SetParent(&canvas->GetNode(), false);
  ExpectRect(child->CanvasRect(), {0, 0, 720, 1280});

  child->GetNode().SetParent(nullptr, false);
  EXPECT_EQ(child->GetCanvas(), nullptr);
  ExpectRect(child->CanvasRect(), {});
  ExpectRect(child->ScreenRect(), {});
  EXPECT_EQ(child->Size(), (Vec2{0, 0})) << "outside a canvas the size is sizeDelta";
}

TEST_F(Layout, NodesWithoutRectangleAreZeroSizedAtTheirPosition) {
  Node* plain = scene.CreateNode("plain", &canvas->GetNode());
  plain->SetLocalPosition({20, 30, 0});
  // The plain node counts as a zero-sized rectangle at (360 + 20, 640 + 30). Stretching over it
  // gives 0 + 10 per side, so the child is 10x10 around (380, 670).
  RectTransform* child = MakeRect("child", plain, Stretched({10, 10}));
  ExpectRect(child->CanvasRect(), {375, 665, 10, 10});

  // There is no RectTransform to ask on this node, so the placement function is called directly.
  // It takes any node and reports a null canvas for one outside a canvas, as checked below.
  const engine::ui::RectPlacement placed = engine::ui::PlaceInCanvas(*plain);
  EXPECT_EQ(placed.canvas, canvas);
  EXPECT_NEAR(placed.pivotPoint.x, 380, kTolerance);
  EXPECT_NEAR(placed.pivotPoint.y, 670, kTolerance);
  EXPECT_EQ(placed.local.width, 0.0f);

  Node* outside = scene.CreateNode("outside");
  EXPECT_EQ(engine::ui::PlaceInCanvas(*outside).canvas, nullptr);
}

struct ScreenCase {
  const char* name;
  int width, height;
  // 0 takes width / 720, 1 takes height / 1280, and values between blend the two as powers. At 0.5
  // a 1080x2340 screen gives sqrt(1.5 x 1.828125) = 1.65596, where a plain average would give
  // 1.66406.
  float match;
  float scale;  // screen pixels per canvas unit
};

class CanvasScale : public UiTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CanvasScale, ScaleFactorAndCanvasSizeFollowTheMatch) {
  const ScreenCase& c = GetParam();
  eng.GetScreen().SetSize(c.width, c.height);
  engine::Canvas* canvas = MakeCanvas("canvas", 0, c.match);
  // The tolerance is relative because the scales run from 1/1280 to above 2. A fixed 1e-3 would
  // accept even 0 for the one-pixel screen.
  EXPECT_NEAR(canvas->ScaleFactor(), c.scale, c.scale * 1e-5f);

  const Rect canvasRect = canvas->CanvasRect();
  // Canvas units are pixels divided by the scale: 1080 / 1.5 = 720 wide and 2340 / 1.5 = 1560
  // high. The side that is not matched differs from the reference.
  EXPECT_NEAR(canvasRect.width, c.width / c.scale, 1e-2f);
  EXPECT_NEAR(canvasRect.height, c.height / c.scale, 1e-2f);

  // A full-stretch rectangle covers the whole screen; a 100-unit square is 100 x scale pixels.
  RectTransform* full = MakeRect("full", &canvas->GetNode(), Stretched());
  // An error in canvas units grows with the scale on its way to pixels, so the tolerance grows
  // with it, but never falls below 1e-3.
  const float pixel = std::max(1e-3f, c.scale * 1e-3f);
  const Rect screen = full->ScreenRect();
  EXPECT_NEAR(screen.x, 0, pixel);
  EXPECT_NEAR(screen.y, 0, pixel);
  EXPECT_NEAR(screen.width, c.width, pixel);
  EXPECT_NEAR(screen.height, c.height, pixel);
  RectTransform* square = MakeRect("square", &canvas->GetNode(), Pinned({0, 0}, {100, 100}));
  EXPECT_NEAR(square->ScreenRect().width, 100 * c.scale, pixel);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScale, ::testing::Values(
    ScreenCase{"reference_width", 720, 1280, 0.0f, 1.0f},
    ScreenCase{"reference_height", 720, 1280, 1.0f, 1.0f},
    ScreenCase{"reference_blend", 720, 1280, 0.5f, 1.0f},
    ScreenCase{"tall_phone_width", 1080, 2340, 0.0f, 1.5f},
    ScreenCase{"tall_phone_height", 1080, 2340, 1.0f, 2340.0f / 1280.0f},
    ScreenCase{"tall_phone_blend", 1080, 2340, 0.5f, 1.6559552f},  // sqrt(1.5 * 1.828125)
    ScreenCase{"tablet_width", 1536, 2048, 0.0f, 1536.0f / 720.0f},
    ScreenCase{"tablet_height", 1536, 2048, 1.0f, 1.6f},
    ScreenCase{"tablet_blend", 1536, 2048, 0.5f, 1.8475209f},  // sqrt(2.1333 * 1.6)
    ScreenCase{"one_pixel_width", 1, 1, 0.0f, 1.0f / 720.0f},
    ScreenCase{"one_pixel_height", 1, 1, 1.0f, 1.0f / 1280.0f},
    ScreenCase{"one_pixel_blend", 1, 1, 0.5f, 0.00104166667f}),  // 1 / sqrt(720 * 1280)
    [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(Layout, MatchingOneSideMakesItExactlyTheReference) {
  struct Case {
    int width, height;
    float match;
  };
  const Case cases[] = {{1080, 2340, 0}, {1080, 2340, 1}, {1536, 2048, 0}, {1536, 2048, 1},
                        {1, 1, 0},       {1, 1, 1},       {1000, 1777, 0}, {1000, 1777, 1}};
  // The scaler sits on the canvas's own node. Changing its match there, and the screen size, must
  // take effect on the next query without a new canvas.
  engine::CanvasScaler* scaler = canvas->GetNode().GetComponent<engine::CanvasScaler>();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
    eng.GetScreen().SetSize(c.width, c.height);
    scaler->matchWidthOrHeight = c.match;
    const Rect r = canvas->CanvasRect();
    // The comparison is exact, unlike elsewhere. Dividing the pixels by a rounded scale can miss
    // 720 by one float step, and such a result fails here.
    if (c.match == 0) {
      EXPECT_EQ(r.width, 720.0f);
    } else {
      EXPECT_EQ(r.height, 1280.0f);
    }
  }
}

TEST_F(Layout, ScalerRejectsBadSettingsWithoutBreakingTheLayout) {
  // Used without a node or canvas: ScaleFactorFor works from the settings and the size it is
  // given.
  engine::CanvasScaler scaler;
  struct Case {
    const char* name;
    Vec2 reference;
    float match;
    float expected;  // for a 1080x2340 screen
  };
  // The match is brought into 0..1, with a NaN taken as 0; a plain clamp would let NaN through,
  // since comparisons with it are false. A reference side that is zero or negative gives a scale
  // of 1 in place of a division by it.
  const Case cases[] = {
      {"match above 1 counts as 1", {720, 1280}, 3.0f, 2340.0f / 1280.0f},
      {"match below 0 counts as 0", {720, 1280}, -2.0f, 1.5f},
      {"match not a number counts as 0", {720, 1280}, std::nanf(""), 1.5f},
      {"zero reference width", {0, 1280}, 0.0f, 1.0f},
      {"negative reference height", {720, -1}, 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scaler.referenceResolution = c.reference;
    scaler.matchWidthOrHeight = c.match;
    EXPECT_NEAR(scaler.ScaleFactorFor({1080, 2340}), c.expected, 1e-5f);
  }
  EXPECT_EQ(scaler.ScaleFactorFor({0, 100}), 1.0f);
}

TEST_F(Layout, CanvasIgnoresItsOwnNodeTransform) {
  // A screen-space canvas covers the screen wherever its node is.
  canvas->GetNode().SetLocalPosition({100, 100, 0});
  canvas->GetNode().SetLocalScale({3, 3, 1});
  RectTransform* full = MakeRect("full", &canvas->GetNode(), Stretched());
  // If the node's scale counted, the width would be 3 x 720 = 2160, and its position would shift
  // the rectangle by 100.
  ExpectRect(full->ScreenRect(), {0, 0, 720, 1280});
}

}  // namespace
}  // namespace ui_test
