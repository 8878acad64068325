// Helpers for the drawing tests: a playing engine with a quiet, capturing log; optionally a
// software renderer on an offscreen surface with the drawing backend attached, and pixel reading.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "engine/render/pixel_image.h"
#include "engine/render/render_backend.h"
#include "engine/window/render_target.h"
#include "ui/engine_fixture.h"

namespace render_test {

using dribo::testing::kFrameSeconds;

/// The shared headless fixture, already playing, so what a test adds is created at once.
class EngineFixture : public dribo::testing::EngineFixture {
 protected:
  EngineFixture() { engine.Frame(kFrameSeconds); }

  /// A main camera at z = -10 showing `orthographicSize` world units above and below the origin.
  engine::Camera* MakeCamera(float orthographicSize = 5.0f,
                             engine::Color background = {0.0f, 0.0f, 0.0f, 1.0f}) {
    engine::Node* node = MakeNode("Main Camera");
    node->SetLocalPosition({0.0f, 0.0f, -10.0f});
    auto* camera = node->AddComponent<engine::Camera>();
    camera->orthographicSize = orthographicSize;
    camera->backgroundColor = background;
    return camera;
  }

  bool Logged(const std::string& part) {
    for (const auto& entry : engine.GetLog().Entries()) {
      if (entry.text.find(part) != std::string::npos) return true;
    }
    return false;
  }
};

/// Draws through the real backend into a `width` x `height` software surface.
class DrawFixture : public EngineFixture {
 protected:
  void Open(int width, int height) {
    engine.GetScreen().SetSize(width, height);
    target = engine::OffscreenTarget::Create(width, height, engine.GetLog());
    ASSERT_NE(target, nullptr);
    backend = std::make_unique<engine::RenderBackend>(engine, target->Sdl());
    ASSERT_TRUE(backend->Ready());
  }

  void SetUp() override { Open(200, 400); }

  engine::PixelImage Frame() {
    engine.Frame(kFrameSeconds);
    engine::PixelImage image;
    EXPECT_TRUE(target->Capture(image, engine.GetLog()));
    return image;
  }

  int DrawCalls() const { return backend->LastFrame().drawCalls; }

  std::unique_ptr<engine::OffscreenTarget> target;
  std::unique_ptr<engine::RenderBackend> backend;
};

/// Pixel at (x, y) of an image, y counted up from the bottom as on the engine's screen.
inline engine::Color32 PixelUp(const engine::PixelImage& image, float x, float y) {
  return image.At(static_cast<int>(x), image.height - 1 - static_cast<int>(y));
}

inline bool Near(engine::Color32 a, engine::Color32 b, int tolerance = 8) {
  auto close = [&](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
  return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

inline std::string Describe(engine::Color32 c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
         ", " + std::to_string(c.a) + ")";
}

}  // namespace render_test
