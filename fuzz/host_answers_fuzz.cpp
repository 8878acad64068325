// Fuzz target: any script of host answers on the real game. The bytes are read as steps: the
// five answers the host sends (at any moment, in any order, with any text), frames, taps and
// drags anywhere on the screen and the back key. No script crashes the game or makes one of its
// steps throw.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "hosts/desktop/autoplay.h"
#include "hosts/desktop/headless_game.h"
#include "scene/scene_names.h"

namespace {

constexpr std::string_view kAnswers[] = {
    "OnAppResumeFromHome", "OnAdvertRewardNoFill",   "OnAdvertRewardOk",
    "OnAdvertRewardClose", "OnAdvertInterstitialOk", "OnNoSuchAnswer",
};
constexpr std::size_t kMaxSteps = 256;

/// Reads the script's bytes one at a time; zero once they run out.
class Script {
 public:
  Script(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Done() const { return at_ >= size_; }
  std::uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }
  std::string Text() {
    const std::size_t length = Next() % 16;
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += static_cast<char>(Next());
    return text;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  dribo::desktop::HeadlessGameSettings settings;
  settings.seed = 1;
  settings.quietLog = true;
  settings.screenWidth = 360;
  settings.screenHeight = 640;
  dribo::desktop::HeadlessGame game(settings);
  engine::Engine& eng = game.Engine();
  dribo::desktop::Hand hand(eng);
  const auto point = [&](Script& script) {
    return engine::Vec2{static_cast<float>(script.Next()) * 360.0f / 255.0f,
                        static_cast<float>(script.Next()) * 640.0f / 255.0f};
  };
  Script script(data, size);
  game.RunFor(0.2f);  // the game's delayed start
  for (std::size_t step = 0; step < kMaxSteps && !script.Done(); ++step) {
    const std::uint8_t op = script.Next();
    switch (op % 5) {
      case 0: {
        const std::string_view answer = kAnswers[(op / 5) % std::size(kAnswers)];
        eng.GetScene().SendMessage(dribo::scene::kBridgeNode, answer, script.Text());
        break;
      }
      case 1:
        for (int frame = 0; frame <= op / 5 % 32; ++frame) game.Frame();
        break;
      case 2:
        hand.Tap(point(script));
        break;
      case 3: {
        const engine::Vec2 from = point(script);
        hand.Drag(from, point(script));
        break;
      }
      case 4:
        eng.Get<engine::Input>().PushBackKeyReleased();
        game.Frame();
        break;
    }
    while (hand.Step()) game.Frame();
  }
  game.RunFor(1.5f);  // answers the desktop host itself sends after its delay
  for (const engine::LogEntry& entry : eng.GetLog().Entries()) {
    if (entry.level == engine::LogLevel::kException) {
      std::fprintf(stderr, "a step threw: %s\n", entry.text.c_str());
      std::abort();
    }
  }
  return 0;
}
