#include "hosts/web/page_probe.h"

#include <emscripten.h>
#include <fmt/format.h>

#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/platform/device_number_format.h"
#include "engine/ui/rect_transform.h"
#include "hosts/desktop/autoplay.h"

namespace {

engine::Engine* watched = nullptr;
double frames = 0;
double milliseconds = 0;
std::string answer;  // the last answer, alive until the next call

const engine::Node* ActiveNamed(const engine::Node& node, std::string_view name) {
  if (!node.ActiveInHierarchy()) return nullptr;
  if (node.Name() == name) return &node;
  for (int i = 0; i < node.ChildCount(); ++i) {
    if (const engine::Node* found = ActiveNamed(*node.Child(i), name)) return found;
  }
  return nullptr;
}

}  // namespace

/// Where the first active node called `name` is, in canvas pixels from the upper left, as JSON
/// ({"x":..,"y":..}): a UI node's rectangle's centre, a world node's position through the main
/// camera. "" when no such node is showing.
extern "C" EMSCRIPTEN_KEEPALIVE const char* dribo_page_locate(const char* name) {
  answer.clear();
  if (watched == nullptr || name == nullptr) return answer.c_str();
  engine::Scene& scene = watched->GetScene();
  for (int i = 0; i < scene.RootCount(); ++i) {
    if (const engine::Node* node = ActiveNamed(*scene.Root(i), name)) {
      const bool ui = node->GetComponent<engine::RectTransform>() != nullptr;
      const engine::Vec3 world = node->Position();
      const engine::Vec2 centre = ui ? dribo::desktop::ScreenCentre(*node)
                                     : dribo::desktop::WorldToScreen(*watched, {world.x, world.y});
      const float height = static_cast<float>(watched->GetScreen().Height());
      answer = fmt::format(R"({{"x":{:.1f},"y":{:.1f}}})", centre.x, height - centre.y);
      break;
    }
  }
  return answer.c_str();
}

/// Browser frames counted and the main-thread milliseconds they took, as JSON; `reset` starts
/// the count again afterwards.
extern "C" EMSCRIPTEN_KEEPALIVE const char* dribo_page_frames(int reset) {
  answer = fmt::format(R"({{"frames":{},"ms":{:.3f}}})", frames, milliseconds);
  if (reset != 0) frames = milliseconds = 0;
  return answer.c_str();
}

/// `value` as the game shows N1 numbers.
extern "C" EMSCRIPTEN_KEEPALIVE const char* dribo_page_n1(double value) {
  answer = watched != nullptr ? watched->Get<engine::DeviceNumberFormat>().N1(value) : "";
  return answer.c_str();
}

namespace dribo::web::probe {

void Watch(engine::Engine& engine) {
  watched = &engine;
}

void CountFrame(double ms) {
  frames += 1;
  milliseconds += ms;
}

}  // namespace dribo::web::probe
