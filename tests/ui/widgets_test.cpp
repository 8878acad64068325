// The game's button (press sound on every press, child tinting), the image switch and the shared
// registry's one-instance rule, on the real shell.
#include "ui/widgets.h"

#include <gtest/gtest.h>

#include <vector>

#include "audio/sound_mgr.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "support/shell_fixture.h"
#include "ui/res_assets.h"
#include "ui/ui_button.h"

namespace dribo {
namespace {

// Presses real buttons on the shell through the input queue and reads back the sounds and tints
// they cause. MakeButton builds a button and stores its image and child labels in the fixture,
// Press sends a pointer press to the button's place and runs a frame, and MenuSoundsPlaying counts
// the audible result. Tests that build several buttons release the pointer, destroy the button and
// clear the labels before the next one. The remaining tests set up small widgets directly and
// check captions, image switching and the single registry.
class WidgetsTest : public testing::ShellFixture {
 protected:
  /// A 200 x 100 button in the middle of the screen with an image and two child labels.
  UIButton& MakeButton() {
    engine::Node* node = engine.GetScene().CreateNode("btnTest", shell.canvas);
    node->AddComponent<engine::RectTransform>()->sizeDelta = {200.0f, 100.0f};
    image = node->AddComponent<engine::Image>();
    auto* button = node->AddComponent<UIButton>();
    // Without a fade the full tint is there to be compared exactly, not a colour on the way to it.
    button->colors.fadeDuration = 0.0f;
    for (const char* name : {"lblA", "lblB"}) {
      engine::Node* child = node->CreateChild(name);
      child->AddComponent<engine::RectTransform>();
      // Appended in creation order, so labels[0] is lblA and labels[1] is lblB.
      labels.push_back(child->AddComponent<engine::Text>());
    }
    return *button;
  }

  // The event is only queued by PushPointer; the frame that follows delivers it. The pointer stays
  // down until the test pushes a release.
  void Press() {
    engine.Get<engine::Input>().PushPointer({engine::PointerPhase::kPress, {360.0f, 640.0f}, 0});
    engine.Frame(testing::kShellFrame);
  }

  // Counts sources instead of answering yes or no, so a press that played the sound twice would
  // fail.
  int MenuSoundsPlaying() const {
    int n = 0;
    for (const auto& source : SoundMgr::sPlayer2D()) {
      n += source->IsPlaying() && source->Clip() == ResAssets::Instance()->sMenu ? 1 : 0;
    }
    return n;
  }

  // Belongs to the button made last and dangles once that button's node is destroyed.
  engine::Image* image = nullptr;
  std::vector<engine::Text*> labels;
};

TEST_F(WidgetsTest, EveryPressPlaysTheSoundUnlessSwitchedOff) {
  struct Case {
    const char* name;
    bool isSound;
    bool interactable;
    int sounds;
  };
  const Case cases[] = {
      {"default press", true, true, 1},
      {"not interactable still sounds", true, false, 1},
      {"sound off", false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIButton& button = MakeButton();
    button.isSound = c.isSound;
    button.SetInteractable(c.interactable);
    engine.Frame(testing::kShellFrame);
    Press();
    EXPECT_EQ(MenuSoundsPlaying(), c.sounds);
    engine.Get<engine::Input>().PushPointer({engine::PointerPhase::kRelease, {360.0f, 640.0f}, 0});
    // Gives the sound time to end. A source still playing from an earlier case would be counted in
    // the last one, which expects none.
    RunFor(0.5f);
    engine.GetScene().Destroy(button.GetNode());
    engine.Frame(testing::kShellFrame);
    // The labels went with the button, and the next MakeButton appends to this vector.
    labels.clear();
  }
}

TEST_F(WidgetsTest, PressTintsTheChildLabelsWithTheButton) {
  struct Case {
    const char* name;
    bool colorChild;
    engine::Color labelTint;
  };
  // Four different channel values, so channels that were swapped or left out show up.
  const engine::Color pressed{0.2f, 0.4f, 0.6f, 0.8f};
  const Case cases[] = {
      {"children tinted", true, pressed},
      {"only the button's own graphic", false, engine::Color{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIButton& button = MakeButton();
    button.colorChild = c.colorChild;
    button.colors.pressedColor = pressed;
    engine.Frame(testing::kShellFrame);
    Press();
    engine.Frame(testing::kShellFrame);
    EXPECT_EQ(image->TintColor(), pressed);
    // With colorChild off the labels must keep the default colour, while the button's own image is
    // tinted in both cases.
    for (engine::Text* label : labels) EXPECT_EQ(label->TintColor(), c.labelTint);
    engine.Get<engine::Input>().PushPointer({engine::PointerPhase::kRelease, {360.0f, 640.0f}, 0});
    engine.Frame(testing::kShellFrame);
    engine.GetScene().Destroy(button.GetNode());
    engine.Frame(testing::kShellFrame);
    labels.clear();
  }
}

TEST_F(WidgetsTest, ListedItemsAreTheOnlyTintedChildren) {
  UIButton& button = MakeButton();
  // Listing one label must leave the other untinted, although both are children of the button.
  button.items = {labels[1]};
  button.colors.pressedColor = {0.1f, 0.1f, 0.1f, 1.0f};
  engine.Frame(testing::kShellFrame);
  Press();
  engine.Frame(testing::kShellFrame);
  EXPECT_EQ(labels[1]->TintColor(), button.colors.pressedColor);
  EXPECT_EQ(labels[0]->TintColor(), engine::Color{});
}

TEST_F(WidgetsTest, ToggleImageFindsItsImageAndSwitches) {
  engine::Node* node = engine.GetScene().CreateNode("sound", shell.canvas);
  auto* img = node->AddComponent<engine::Image>();
  auto* toggle = node->AddComponent<ToggleImage>();
  toggle->open = "sound_on";
  toggle->close = "sound_off";
  // Neither the image nor a frame is given to the toggle first, so it has to find the image on its
  // own node by the time of this call.
  toggle->SetOpen(true);
  EXPECT_EQ(img->Sprite(), "sound_on");
  toggle->SetOpen(false);
  EXPECT_EQ(img->Sprite(), "sound_off");
}

TEST_F(WidgetsTest, ButtonAndAtlasCaptionsAreOptional) {
  UIButton& button = MakeButton();
  button.SetText("ignored");  // no caption: nothing happens
  button.label = labels[0];
  button.SetText("Play");
  EXPECT_EQ(labels[0]->GetText(), "Play");
  auto* atlas = engine.GetScene().CreateNode("atlas")->AddComponent<UIAtlas>();
  atlas->SetText("ignored");
  // The caption need not be a child of the atlas node; here it borrows a label of the button.
  atlas->label = labels[1];
  atlas->SetText("12");
  EXPECT_EQ(labels[1]->GetText(), "12");
}

TEST_F(WidgetsTest, SecondRegistryRemovesItsOwnNode) {
  engine::Ref<engine::Node> extra = engine.GetScene().CreateNode("MoreAssets");
  extra->AddComponent<ResAssets>();
  // Two frames leave room for the extra registry to start and for its node's removal to be carried
  // out.
  engine.Frame(testing::kShellFrame);
  engine.Frame(testing::kShellFrame);
  EXPECT_FALSE(extra);
  // The newcomer gives way: the shared instance is still the shell's own registry.
  EXPECT_EQ(ResAssets::Instance(), shell.resources->GetComponent<ResAssets>());
}

}  // namespace
}  // namespace dribo
