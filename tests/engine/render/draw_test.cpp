// The drawing backend end to end, on SDL's software renderer: what lands on which pixels, in
// which order, and in how many draw calls.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/sprite_names.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "engine/render/trail_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "render_support.h"

namespace render_test {
namespace {

using engine::Color;
using engine::Color32;

// Black is a Color32 because it is compared with pixels read back; the other three are float
// colours, given to components.
constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};

// The default surface is 200 x 400 pixels; a camera of size 5 makes 40 pixels a world unit with
// the origin at (100, 200).
class DrawTest : public DrawFixture {
 protected:
  // Makes a node at z = 0 with one square-sized sprite; `size` is in world units, so 1 covers 40
  // pixels under a camera of size 5. The component is returned so that a test can change it
  // further, and its node is reached through GetNode().
  engine::SpriteRenderer* Sprite(const char* sprite, engine::Vec2 at, float size, Color color,
                                 int order = 0) {
    engine::Node* node = MakeNode(sprite);
    node->SetLocalPosition({at.x, at.y, 0.0f});
    auto* renderer = node->AddComponent<engine::SpriteRenderer>(sprite);
    renderer->size = {size, size};
    renderer->color = color;
    renderer->sortingOrder = order;
    return renderer;
  }

  engine::TextLabel* Label(const std::string& text, engine::Vec2 at, float fontSize,
                           int order = 0) {
    engine::Node* node = MakeNode("label " + text);
    node->SetLocalPosition({at.x, at.y, 0.0f});
    auto* label = node->AddComponent<engine::TextLabel>(text);
    label->fontSize = fontSize;
    label->sortingOrder = order;
    return label;
  }

  // Returns the node rather than the canvas component, since the UI helpers need it as a parent.
  engine::Node* MakeCanvas(int order) {
    engine::Node* node = MakeNode("canvas");
    node->AddComponent<engine::Canvas>()->sortingOrder = order;
    return node;  // no scaler: one canvas unit is one pixel
  }

  /// A UI rectangle of `size` canvas units with its lower-left corner at `at`.
  engine::Node* UiNode(engine::Node* parent, engine::Vec2 at, engine::Vec2 size) {
    engine::Node* node = MakeNode("ui", parent);
    auto* rect = node->AddComponent<engine::RectTransform>();
    // Both anchors on one point keep the rectangle from stretching with its parent, so sizeDelta
    // is its full size. Together with the zero pivot this makes `at` an offset from the parent's
    // lower-left corner.
    rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
    rect->pivot = {0.0f, 0.0f};
    rect->sizeDelta = {size.x, size.y};
    node->SetLocalPosition({at.x, at.y, 0.0f});
    return node;
  }

  engine::Image* UiImage(engine::Node* parent, engine::Vec2 at, engine::Vec2 size, Color color,
                         const char* sprite = "") {
    auto* image = UiNode(parent, at, size)->AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetSprite(sprite);
    return image;
  }

  /// Bright pixels inside a box of the screen (y up).
  static int BrightIn(const engine::PixelImage& image, engine::Rect box) {
    // Counts pixels where all three channels exceed 160, which finds white text but leaves out
    // pure red, green or blue shapes. The box is half-open: x = 60 with width 80 covers columns 60
    // to 139.
    int bright = 0;
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y) {
      for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x) {
        const Color32 c = PixelUp(image, static_cast<float>(x), static_cast<float>(y));
        if (c.r > 160 && c.g > 160 && c.b > 160) ++bright;
      }
    }
    return bright;
  }
};

TEST_F(DrawTest, WorldSpritesLandWhereTheCameraShowsThem) {
  MakeCamera(5.0f, {0.0f, 0.0f, 0.0f, 1.0f});
  // At 40 pixels a unit, (-1, 2) lands at (100 - 40, 200 + 80) = (60, 280) and (1, -2) at (140,
  // 120). Each shape reaches 20 pixels from its middle, so the probes 25 pixels away must show the
  // background.
  Sprite(engine::sprites::kCircle, {-1.0f, 2.0f}, 1.0f, kRed);
  Sprite(engine::sprites::kSquare, {1.0f, -2.0f}, 1.0f, kGreen);
  const engine::PixelImage image = Frame();
  EXPECT_TRUE(Near(PixelUp(image, 60, 280), {255, 0, 0, 255})) << Describe(PixelUp(image, 60, 280));
  EXPECT_TRUE(Near(PixelUp(image, 140, 120), {0, 255, 0, 255}));
  // Just outside each: background.
  EXPECT_TRUE(Near(PixelUp(image, 60, 305), kBlack));
  EXPECT_TRUE(Near(PixelUp(image, 165, 120), kBlack));
  EXPECT_TRUE(Near(PixelUp(image, 100, 200), kBlack));
  // The circle's box corner stays empty; the square's is filled.
  EXPECT_TRUE(Near(PixelUp(image, 42, 262), kBlack));
  // The square covers 120 to 160 across and 100 to 140 up, so this probe lies 2 pixels inside its
  // corner. The matching probe on the circle is 18 pixels off on both axes, about 25 from the
  // middle and beyond the radius of 20.
  EXPECT_TRUE(Near(PixelUp(image, 122, 102), {0, 255, 0, 255}));
}

TEST_F(DrawTest, ADrawOffsetMovesTheLookAlongTheWorldsAxesNotTheNodes) {
  MakeCamera(5.0f, {0.0f, 0.0f, 0.0f, 1.0f});
  // A turned, scaled node: its offset is neither turned nor scaled with it.
  engine::SpriteRenderer* sprite = Sprite(engine::sprites::kSquare, {0.0f, 0.0f}, 0.5f, kRed);
  engine::Node& node = sprite->GetNode();
  node.SetLocalRotation(90.0f);
  node.SetLocalScale({2.0f, 2.0f, 1.0f});
  // Applied along the world's axes, the offset leads to pixel (140, 120). Turned by 90 degrees it
  // would become (2, 1), pixel (180, 240); doubled it would be (2, -4), pixel (180, 40). Both
  // wrong places are probed below.
  sprite->drawOffset = {1.0f, -2.0f};
  engine::TextLabel* label = Label("88", {0.0f, 0.0f}, 1.0f);
  label->drawOffset = {0.0f, 3.0f};
  const engine::PixelImage image = Frame();
  EXPECT_TRUE(Near(PixelUp(image, 140, 120), {255, 0, 0, 255}))
      << Describe(PixelUp(image, 140, 120));
  EXPECT_TRUE(Near(PixelUp(image, 100, 200), kBlack));  // nothing left at the node
  EXPECT_TRUE(Near(PixelUp(image, 180, 240), kBlack));  // the offset turned with the node
  EXPECT_TRUE(Near(PixelUp(image, 180, 40), kBlack));   // the offset scaled with the node
  // The label's offset of 3 units moves its middle from y = 200 to y = 320. The first box
  // surrounds the new place and the second the old one.
  EXPECT_GT(BrightIn(image, {60.0f, 290.0f, 80.0f, 60.0f}), 100);
  EXPECT_EQ(BrightIn(image, {60.0f, 170.0f, 80.0f, 60.0f}), 0);
  EXPECT_EQ(node.Position().x, 0.0f);  // the node stays where it was
}

TEST_F(DrawTest, LaterSortingOrderDrawsOnTopWhateverTheCreationOrder) {
  MakeCamera();
  // The red square is made first but has the higher order, so creation order alone would put green
  // on top. The blue one is only 20 pixels wide around x = 120, which leaves the middle of the red
  // one free to probe.
  Sprite(engine::sprites::kSquare, {0.0f, 0.0f}, 2.0f, kRed, 1);
  Sprite(engine::sprites::kSquare, {0.0f, 0.0f}, 2.0f, kGreen, 0);
  Sprite(engine::sprites::kSquare, {0.5f, 0.0f}, 0.5f, kBlue, 1);  // same order, made later
  const engine::PixelImage image = Frame();
  EXPECT_TRUE(Near(PixelUp(image, 100, 200), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(PixelUp(image, 120, 200), {0, 0, 255, 255}));
}

TEST_F(DrawTest, ManySpritesAndInterleavedLabelsDrawInOneCall) {
  MakeCamera();
  const char* shapes[] = {engine::sprites::kCircle, engine::sprites::kHexagon,
                          engine::sprites::kBall, engine::sprites::kTriangle};
  for (int i = 0; i < 300; ++i) {
    // Fills a grid of 20 columns and 15 rows inside the view; i / 20 is an integer division that
    // gives the row. Shape, colour and sorting order change from one sprite to the next, so a
    // backend that started a new call on any of these would need far more than two.
    Sprite(shapes[i % 4], {static_cast<float>(i % 20) * 0.2f - 2.0f, i / 20 * 0.5f - 4.0f}, 0.2f,
           engine::ColorFromHsv(static_cast<float>(i) / 300.0f, 1.0f, 1.0f), i % 3);
  }
  Frame();
  EXPECT_GE(DrawCalls(), 1);
  EXPECT_LE(DrawCalls(), 2);
  // Two triangles a sprite for 300 sprites; clearing the background adds none.
  EXPECT_EQ(backend->LastFrame().triangles, 600);

  for (int i = 0; i < 60; ++i) Label(std::to_string(i), {0.0f, i * 0.1f - 3.0f}, 0.3f, i % 3);
  engine::Node* canvas = MakeCanvas(0);
  for (int i = 0; i < 12; ++i) {
    UiImage(canvas, {10.0f, 10.0f + i * 30.0f}, {50.0f, 20.0f}, kBlue,
            i % 2 ? engine::sprites::kIconStar : "");
    auto* text =
        UiNode(canvas, {70.0f, 10.0f + i * 30.0f}, {100.0f, 20.0f})->AddComponent<engine::Text>();
    text->SetText("x" + std::to_string(i));
    text->fontSize = 16.0f;
  }
  Frame();
  EXPECT_GE(DrawCalls(), 1);
  EXPECT_LE(DrawCalls(), 3);
  // A lower bound: at least one quad of two triangles for each of the 60 labels, 12 images and 12
  // texts. The real count is higher, since labels from 10 on have two digits.
  EXPECT_GT(backend->LastFrame().triangles, 600 + 2 * (60 + 24));
}

TEST_F(DrawTest, SkippingUnchangedFramesDrawsOnlyWhenSomethingDrawnChanged) {
  engine::Camera* camera = MakeCamera();
  engine::SpriteRenderer* sprite = Sprite(engine::sprites::kSquare, {0.0f, 0.0f}, 1.0f, kRed);
  engine::TextLabel* label = Label("12", {0.0f, 3.0f}, 1.0f);
  backend->SkipUnchangedFrames(true);
  // Runs one frame and tells whether the backend drew it or skipped it.
  auto drawn = [&] {
    engine.Frame(kFrameSeconds);
    return backend->LastFrame().drawn;
  };
  EXPECT_TRUE(drawn());  // the first frame always draws
  EXPECT_FALSE(drawn());
  EXPECT_FALSE(drawn());

  struct Change {
    const char* what;
    std::function<void()> make;
  };
  // The changes add up and are made in this order, so the sprite moves and changes colour while it
  // is still shown, before a later entry hides it.
  const Change changes[] = {
      {"a node moved",
       [&] {
         sprite->GetNode().SetLocalPosition({0.5f, 0.0f, 0.0f});
       }},
      {"a colour changed", [&] { sprite->color = kGreen; }},
      {"text changed", [&] { label->SetText("13"); }},
      {"a renderer hid", [&] { sprite->SetEnabled(false); }},
      {"the background changed", [&] { camera->backgroundColor = kBlue; }},
      {"the window asked", [&] { backend->Redraw(); }},
  };
  for (const Change& change : changes) {
    change.make();
    EXPECT_TRUE(drawn()) << change.what;
    // A change must be used up by the one frame that draws it. This holds for Redraw too, which
    // asks for a single frame and does not switch skipping off.
    EXPECT_FALSE(drawn()) << change.what << ", one frame later";
  }

  // Skipped frames leave the last drawn one on the surface; switching off draws every frame.
  const engine::PixelImage kept = Frame();
  EXPECT_TRUE(Near(PixelUp(kept, 5, 5), engine::ToColor32(kBlue)));
  backend->SkipUnchangedFrames(false);
  EXPECT_TRUE(drawn());
  // The second frame in a row rules out that the first was drawn only because of a change still
  // waiting.
  EXPECT_TRUE(drawn());
}

TEST_F(DrawTest, WithoutABackendNothingIsDrawn) {
  // The white background and the red square would each show up in the probes below, so black
  // proves that neither the clear nor the sprite took place.
  MakeCamera(5.0f, {1.0f, 1.0f, 1.0f, 1.0f});
  Sprite(engine::sprites::kSquare, {0.0f, 0.0f}, 4.0f, kRed);
  engine.AttachRenderer(nullptr);
  const engine::PixelImage image = Frame();
  // The surface starts black and nothing clears or draws on it.
  EXPECT_TRUE(Near(PixelUp(image, 100, 200), kBlack));
  EXPECT_TRUE(Near(PixelUp(image, 5, 5), kBlack));
  EXPECT_EQ(DrawCalls(), 0);
}

TEST_F(DrawTest, NoCameraStillClearsAndDrawsTheUi) {
  Sprite(engine::sprites::kSquare, {0.0f, 0.0f}, 4.0f, kRed);
  UiImage(MakeCanvas(0), {10.0f, 10.0f}, {20.0f, 20.0f}, kGreen);
  const engine::PixelImage image = Frame();
  const Color32 background = PixelUp(image, 100, 200);
  // The bound is loose on purpose of the check: it tells a dark background from red at 255 without
  // fixing the default colour.
  EXPECT_LT(background.r, 40);  // a dark default, not the red square
  EXPECT_TRUE(Near(PixelUp(image, 20, 20), {0, 255, 0, 255}));
}

TEST_F(DrawTest, CanvasesDrawInSortingOrderAndNodesDepthFirstInSiblingOrder) {
  MakeCamera();
  Sprite(engine::sprites::kSquare, {0.0f, 0.0f}, 10.0f, kRed);  // the world lies below the UI
  // The upper canvas is made first, so that creation order would give the opposite result from
  // sortingOrder.
  engine::Node* top = MakeCanvas(5);
  engine::Node* bottom = MakeCanvas(-1);
  UiImage(top, {0.0f, 0.0f}, {50.0f, 50.0f}, kBlue);
  UiImage(bottom, {0.0f, 0.0f}, {100.0f, 100.0f}, kGreen);
  // Within one canvas: a parent, its child, then the parent's next sibling.
  engine::Image* parent = UiImage(top, {100.0f, 0.0f}, {60.0f, 60.0f}, kBlue);
  // Placed relative to its parent, the child covers 100 to 140 on screen across and 0 to 40 up.
  // The white sibling at 120 to 130 and 20 to 30 overlaps both, so its pixel shows that it is
  // drawn after the child as well as the parent.
  UiImage(&parent->GetNode(), {0.0f, 0.0f}, {40.0f, 40.0f}, kGreen);
  UiImage(top, {120.0f, 20.0f}, {10.0f, 10.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
  const engine::PixelImage image = Frame();
  // The probes in turn: both canvases overlap, the lower canvas alone, the world alone, child over
  // parent, sibling over child, and the parent alone.
  EXPECT_TRUE(Near(PixelUp(image, 25, 25), {0, 0, 255, 255}));
  EXPECT_TRUE(Near(PixelUp(image, 75, 75), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(PixelUp(image, 180, 300), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(PixelUp(image, 110, 10), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(PixelUp(image, 125, 25), {255, 255, 255, 255}));
  EXPECT_TRUE(Near(PixelUp(image, 150, 50), {0, 0, 255, 255}));
}

TEST_F(DrawTest, GroupAlphaMultipliesDownTheTreeAndHiddenGraphicsDoNotDraw) {
  engine::Node* canvas = MakeCanvas(0);
  canvas->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
  engine::Node* group = UiNode(canvas, {0.0f, 0.0f}, {200.0f, 400.0f});
  group->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
  UiImage(group, {0.0f, 0.0f}, {50.0f, 50.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
  UiImage(canvas, {100.0f, 0.0f}, {50.0f, 50.0f}, {1.0f, 1.0f, 1.0f, 0.5f});
  // Two ways to hide are covered: disabling the image component here, and deactivating its whole
  // node in the next line.
  UiImage(canvas, {0.0f, 100.0f}, {50.0f, 50.0f}, kRed)->SetEnabled(false);
  UiImage(canvas, {100.0f, 100.0f}, {50.0f, 50.0f}, kRed)->GetNode().SetActive(false);
  // On a black background a blended white pixel reads directly as its alpha times 255.
  MakeCamera(5.0f, {0.0f, 0.0f, 0.0f, 1.0f});
  const engine::PixelImage image = Frame();
  const Color32 quarter = PixelUp(image, 25, 25);
  // The canvas's 0.5 times the nested group's 0.5 gives 0.25, and 0.25 * 255 is about 64.
  EXPECT_NEAR(quarter.r, 64, 6) << Describe(quarter);
  const Color32 half = PixelUp(image, 125, 25);
  EXPECT_NEAR(half.r, 64, 6) << Describe(half);  // its own 0.5 times the canvas's 0.5
  EXPECT_TRUE(Near(PixelUp(image, 25, 125), kBlack));
  EXPECT_TRUE(Near(PixelUp(image, 125, 125), kBlack));
}

TEST_F(DrawTest, SlicedPanelKeepsRoundCornersAndFillsItsEdges) {
  MakeCamera(5.0f, {0.0f, 0.0f, 0.0f, 1.0f});
  engine::Image* panel = UiImage(MakeCanvas(0), {20.0f, 100.0f}, {160.0f, 60.0f}, kGreen,
                                 engine::sprites::kRoundedRect);
  panel->sliced = true;
  panel->sliceBorder = 20.0f;
  engine::PixelImage image = Frame();
  // The panel covers 20 to 180 across and 100 to 160 up, so this probe is one pixel inside its
  // lower-left corner. The wider tolerance of 40 leaves room for the smoothed rim of the curve.
  EXPECT_TRUE(Near(PixelUp(image, 21, 101), kBlack, 40));         // the corner is cut round
  EXPECT_TRUE(Near(PixelUp(image, 100, 101), {0, 255, 0, 255}));  // the edge is straight
  EXPECT_TRUE(Near(PixelUp(image, 21, 130), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(PixelUp(image, 100, 130), {0, 255, 0, 255}));
  // Unsliced, the same sprite stretches: its corner rounding grows with the panel.
  panel->sliced = false;
  image = Frame();
  // Stretched over 160 x 60 pixels, the rounding cuts away more: pixels 4 in from both sides, and
  // 10 along the bottom edge, are now outside the shape.
  EXPECT_TRUE(Near(PixelUp(image, 24, 104), kBlack, 40));
  EXPECT_TRUE(Near(PixelUp(image, 30, 101), kBlack, 40));
}

TEST_F(DrawTest, LabelsShowTheirGlyphs) {
  MakeCamera(5.0f, {0.0f, 0.0f, 0.0f, 1.0f});
  engine::TextLabel* label = Label("88", {0.0f, 0.0f}, 1.5f);
  const engine::Rect box{40.0f, 150.0f, 120.0f, 100.0f};
  const engine::PixelImage eights = Frame();
  const int eightInk = BrightIn(eights, box);
  // The lower bound shows that digits were drawn; the upper one, half of the 120 x 100 box, shows
  // that they are not solid blocks.
  EXPECT_GT(eightInk, 400);
  EXPECT_LT(eightInk, 120 * 100 / 2);
  EXPECT_EQ(BrightIn(eights, {0.0f, 0.0f, 200.0f, 140.0f}), 0);  // nothing outside the box

  label->SetText("11");
  const engine::PixelImage ones = Frame();
  const int oneInk = BrightIn(ones, box);
  EXPECT_GT(oneInk, 100);
  EXPECT_LT(oneInk, eightInk);  // a one has less ink than an eight
  // Centred on the node: as much ink left as right of it.
  const int left = BrightIn(eights, {40.0f, 150.0f, 60.0f, 100.0f});
  const int right = BrightIn(eights, {100.0f, 150.0f, 60.0f, 100.0f});
  EXPECT_NEAR(left, right, eightInk / 10);
}

TEST_F(DrawTest, LabelsTurnWithTheirNode) {
  MakeCamera(5.0f, {0.0f, 0.0f, 0.0f, 1.0f});
  // Seven narrow digits make a line much wider than it is high. The bands compared below cross at
  // the node, one 200 x 20 and the other 20 x 400, and turning the node must swap which of them
  // holds more ink.
  engine::TextLabel* label = Label("1111111", {0.0f, 0.0f}, 0.8f);
  const engine::PixelImage flat = Frame();
  label->GetNode().SetLocalRotation(90.0f);
  const engine::PixelImage turned = Frame();
  // Lying flat the text is wide; turned it is tall.
  EXPECT_GT(BrightIn(flat, {0.0f, 190.0f, 200.0f, 20.0f}),
            BrightIn(flat, {90.0f, 0.0f, 20.0f, 400.0f}));
  EXPECT_GT(BrightIn(turned, {90.0f, 0.0f, 20.0f, 400.0f}),
            BrightIn(turned, {0.0f, 190.0f, 200.0f, 20.0f}));
}

TEST_F(DrawTest, MissingGlyphsAndBrokenTextDrawWithoutFailing) {
  MakeCamera(5.0f, {0.0f, 0.0f, 0.0f, 1.0f});
  // The literal is split because a hex escape takes in as many hex digits as follow: written
  // together, the b would become part of \x8c.
  Label(
      "a\xef\xbc\x8c"
      "b",
      {0.0f, 2.0f}, 0.8f);                          // a full-width comma
  // Holds a byte that never occurs in UTF-8, a two-byte lead without its continuation byte, and a
  // three-byte sequence cut off after two.
  Label("\xff\xc3(\xe2\x82", {0.0f, -2.0f}, 0.8f);  // malformed UTF-8
  const engine::PixelImage image = Frame();
  // The first label sits at y = 280, so this band shows that the letters around the missing glyph
  // are still drawn.
  EXPECT_GT(BrightIn(image, {0.0f, 240.0f, 200.0f, 80.0f}), 50);
  EXPECT_TRUE(Logged("U+FF0C"));
  // Emptied so that the check after the next frame sees new messages only.
  engine.GetLog().ClearEntries();
  Frame();
  EXPECT_FALSE(Logged("U+FF0C"));  // told once
}

TEST_F(DrawTest, UnknownSpritesAreLoggedOnceAndDrawNothing) {
  MakeCamera(5.0f, {0.0f, 0.0f, 0.0f, 1.0f});
  Sprite("no such sprite", {0.0f, 0.0f}, 4.0f, kRed);
  // A second unknown name through the UI, so both the world and the canvas path have to report and
  // skip it.
  UiImage(MakeCanvas(0), {0.0f, 0.0f}, {50.0f, 50.0f}, kRed, "nor this");
  engine::PixelImage image = Frame();
  EXPECT_TRUE(Near(PixelUp(image, 100, 200), kBlack));
  EXPECT_TRUE(Near(PixelUp(image, 25, 25), kBlack));
  EXPECT_TRUE(Logged("no sprite called 'no such sprite'"));
  EXPECT_TRUE(Logged("no sprite called 'nor this'"));
  engine.GetLog().ClearEntries();
  Frame();
  // Both components still name unknown sprites in this frame, so an empty log means that neither
  // name is reported again.
  EXPECT_TRUE(engine.GetLog().Entries().empty());
}

TEST_F(DrawTest, TrailsDrawBehindAMovingNode) {
  MakeCamera(5.0f, {0.0f, 0.0f, 0.0f, 1.0f});
  engine::Node* ball = MakeNode("ball");
  auto* trail = ball->AddComponent<engine::TrailRenderer>();
  trail->time = 1.0f;
  trail->startWidth = 0.5f;
  trail->startColor = kGreen;
  trail->endColor = kGreen;
  // Moves the node 8 pixels a frame, from x = 20 to x = 180, and runs a frame at each place so
  // that the trail can pick up the path.
  for (int i = 0; i <= 20; ++i) {
    ball->SetLocalPosition({-2.0f + 0.2f * i, 0.0f, 0.0f});
    Frame();
  }
  const engine::PixelImage image = Frame();
  EXPECT_TRUE(Near(PixelUp(image, 60, 200), {0, 255, 0, 255})) << Describe(PixelUp(image, 60, 200));
  EXPECT_TRUE(Near(PixelUp(image, 100, 200), {0, 255, 0, 255}));
  // A width of 0.5 units is 20 pixels, 10 to either side of y = 200, so 30 pixels above must be
  // empty.
  EXPECT_TRUE(Near(PixelUp(image, 100, 230), kBlack));  // only half a unit wide
  EXPECT_TRUE(Near(PixelUp(image, 30, 200), {0, 255, 0, 255}));
  // The path began at x = 20, so this pixel lies behind the start of the trail.
  EXPECT_TRUE(Near(PixelUp(image, 8, 200), kBlack, 30));  // not past its oldest point
}

TEST_F(DrawTest, PerspectiveCameraShowsFartherSpritesSmaller) {
  engine::Camera* camera = MakeCamera(5.0f, {0.0f, 0.0f, 0.0f, 1.0f});
  camera->orthographic = false;
  camera->fieldOfView = 60.0f;
  engine::SpriteRenderer* far = Sprite(engine::sprites::kSquare, {0.0f, 0.0f}, 1.0f, kRed);
  // The helper places sprites at z = 0, so the depth is set afterwards; the camera stands at z =
  // -10.
  far->GetNode().SetLocalPosition({0.0f, 0.0f, 30.0f});  // 40 units away
  const engine::PixelImage image = Frame();
  // 40 units away the view is 2 * 40 * tan(30) = 46 units high: a unit is about 8.7 pixels.
  EXPECT_TRUE(Near(PixelUp(image, 100, 200), {255, 0, 0, 255}));
  // About 4.3 pixels is half the sprite's height at this distance, so 7 pixels above the middle is
  // background. An orthographic view of size 5 would still show red here, as the sprite would
  // reach 20 pixels up.
  EXPECT_TRUE(Near(PixelUp(image, 100, 207), kBlack));
}

// Opens a 1 x 1 surface in place of the default one and keeps the drawing helpers of DrawTest.
class TinyScreenTest : public DrawTest {
 protected:
  void SetUp() override { Open(1, 1); }
};

TEST_F(TinyScreenTest, AOnePixelScreenDrawsWithoutTrouble) {
  MakeCamera(5.0f, {0.0f, 0.0f, 1.0f, 1.0f});
  Sprite(engine::sprites::kCircle, {0.0f, 0.0f}, 1.0f, kRed);
  Label("123", {0.0f, 0.0f}, 1.0f);
  UiImage(MakeCanvas(0), {0.0f, 0.0f}, {50.0f, 50.0f}, kGreen, engine::sprites::kRoundedRect)
      ->sliced = true;
  // The colour of the pixel is left open. What counts is that a sprite, a label and a sliced panel
  // much larger than the screen get through a frame without an error in the log.
  const engine::PixelImage image = Frame();
  EXPECT_EQ(image.width, 1);
  EXPECT_EQ(engine.GetLog().ErrorCount(), 0);
}

}  // namespace
}  // namespace render_test
