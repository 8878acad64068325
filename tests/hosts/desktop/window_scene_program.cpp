// A test program: the desktop drawing loop with a scene of known shapes, for the window tests.
//   red circle left of centre and green square right of it, both below the middle;
//   a white world label (--label, default "88") above the middle;
//   a canvas with a blue sliced panel at the bottom and a white UI text "GO" on it.
// It writes a screenshot of its last frame and exits 0.
// usage: dribo-window-scene --screenshot FILE [--headless] [--screen WxH] [--frames N]
//                           [--label TEXT] [--resize-at FRAME WxH]
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_names.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/window/render_target.h"
#include "hosts/desktop/window_runner.h"
#include "window_scene.h"

namespace {

// Splits at the first 'x' and needs digits on both sides, so "360x640" gives 360 and 640. With
// "720x" the second number is empty and from_chars reports an error. Width and height are written
// as they are parsed, so a text that fails in its second half can still have changed width; use
// them only when this returns true.
bool ParseSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  const char* begin = text.data();
  auto w = std::from_chars(begin, begin + x, width);
  auto h = std::from_chars(begin + x + 1, begin + text.size(), height);
  // from_chars stops at the first character that does not fit and still reports success, so the
  // end pointers are compared too: "36ax640" stops before the 'a' and "1x2x3" before the second
  // 'x', and both are refused.
  return w.ec == std::errc() && h.ec == std::errc() && w.ptr == begin + x &&
         h.ptr == begin + text.size();
}

void BuildTestScene(engine::Engine& engine, const std::string& label) {
  using namespace window_scene;
  engine::Scene& scene = engine.GetScene();
  engine::Node* cameraNode = scene.CreateNode("Main Camera");
  // X and y stay at 0, so the world origin falls in the middle of the picture, which the tests'
  // conversion from world units to pixels relies on.
  cameraNode->SetLocalPosition({0.0f, 0.0f, -10.0f});
  auto* camera = cameraNode->AddComponent<engine::Camera>();
  camera->orthographicSize = kOrthographicSize;
  camera->backgroundColor = kBackground;

  engine::Node* circle = scene.CreateNode("circle");
  circle->SetLocalPosition({kCircleCentre.x, kCircleCentre.y, 0.0f});
  auto* circleSprite = circle->AddComponent<engine::SpriteRenderer>(engine::sprites::kCircle);
  circleSprite->size = {kShapeSize, kShapeSize};
  circleSprite->color = kRed;

  engine::Node* square = scene.CreateNode("square");
  square->SetLocalPosition({kSquareCentre.x, kSquareCentre.y, 0.0f});
  auto* squareSprite = square->AddComponent<engine::SpriteRenderer>(engine::sprites::kSquare);
  squareSprite->size = {kShapeSize, kShapeSize};
  squareSprite->color = kGreen;

  engine::Node* text = scene.CreateNode("label");
  text->SetLocalPosition({kLabelCentre.x, kLabelCentre.y, 0.0f});
  auto* labelRenderer = text->AddComponent<engine::TextLabel>(label);
  labelRenderer->fontSize = kLabelFontSize;
  labelRenderer->bold = true;

  engine::Node* canvasNode = scene.CreateNode("Canvas");
  canvasNode->AddComponent<engine::Canvas>();
  auto* scaler = canvasNode->AddComponent<engine::CanvasScaler>();
  scaler->referenceResolution = {kCanvasWidth, kCanvasHeight};
  // 0 scales the canvas by width alone: a 360 pixel wide screen gives 360 / 720 = 0.5, so the 400
  // x 140 panel covers 200 x 70 pixels with its lower edge 40 pixels up.
  scaler->matchWidthOrHeight = 0.0f;

  engine::Node* panel = scene.CreateNode("panel", canvasNode);
  auto* panelRect = panel->AddComponent<engine::RectTransform>();
  // Both anchors are the same point, the middle of the canvas's bottom edge, so sizeDelta below is
  // the panel's full size and not a margin.
  panelRect->anchorMin = panelRect->anchorMax = {0.5f, 0.0f};
  panelRect->pivot = {0.5f, 0.0f};
  panelRect->sizeDelta = {kPanelSize.x, kPanelSize.y};
  panel->SetLocalPosition({0.0f, kPanelBottom, 0.0f});
  auto* panelImage = panel->AddComponent<engine::Image>();
  panelImage->SetSprite(engine::sprites::kRoundedRect);
  panelImage->sliced = true;
  panelImage->SetColor(kBlue);

  engine::Node* caption = scene.CreateNode("caption", panel);
  auto* captionRect = caption->AddComponent<engine::RectTransform>();
  // The anchors span the whole panel and sizeDelta adds nothing, so the caption's box follows the
  // panel's size.
  captionRect->anchorMin = {0.0f, 0.0f};
  captionRect->anchorMax = {1.0f, 1.0f};
  captionRect->sizeDelta = {0.0f, 0.0f};
  auto* captionText = caption->AddComponent<engine::Text>();
  captionText->SetText("GO");
  captionText->fontSize = kCaptionFontSize;
  captionText->bold = true;
}

}  // namespace

// Bad arguments end the program with 2 before any drawing starts; otherwise the exit code is
// whatever RunDrawing returns.
int main(int argc, char** argv) {
  dribo::desktop::DrawingRun run;
  run.frames = 10;
  run.fixedFrameTime = true;
  std::string label = "88";
  int resizeAt = -1;
  int resizeWidth = 0;
  int resizeHeight = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--headless") {
      run.offscreen = true;
    } else if (arg == "--screenshot" && hasValue) {
      run.screenshotPath = argv[++i];
    } else if (arg == "--screen" && hasValue && ParseSize(argv[i + 1], run.width, run.height)) {
      // ParseSize has already read the value in the condition, so the index moves only on success.
      // A malformed size falls through to the last branch, which names the option and not its
      // value.
      ++i;
    } else if (arg == "--frames" && hasValue) {
      run.frames = std::atoi(argv[++i]);
    } else if (arg == "--label" && hasValue) {
      label = argv[++i];
    } else if (arg == "--resize-at" && i + 2 < argc &&
               ParseSize(argv[i + 2], resizeWidth, resizeHeight)) {
      resizeAt = std::atoi(argv[i + 1]);
      i += 2;
    } else {
      std::fprintf(stderr, "dribo-window-scene: bad argument '%s'\n", arg.c_str());
      return 2;
    }
  }
  // The default of -1 leaves the callback unset, and so does a frame number of 0.
  if (resizeAt > 0) {
    // Captures main's locals by reference, which holds because RunDrawing is called from main's
    // own return statement while they still exist.
    run.afterFrame = [&](engine::Engine&, engine::Window* window, int frame) {
      if (window != nullptr && frame == resizeAt) window->SetSize(resizeWidth, resizeHeight);
    };
  }
  return dribo::desktop::RunDrawing(run, [&](engine::Engine& e) { BuildTestScene(e, label); });
}
