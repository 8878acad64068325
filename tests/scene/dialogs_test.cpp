// Dialogs on the real scene: they freeze the game clock and the last one to go restarts it; the
// settings dialog's sound switch; the back key on every screen and dialog.
#include <string>
#include <vector>

#include "audio/preference_util.h"
#include "audio/sound_mgr.h"
#include "engine/render/sprite_names.h"
#include "engine/render/text_label.h"
#include "engine/ui/graphic.h"
#include "game/dialogs/menu_dialogs.h"
#include "game/flow/dribo_home.h"
#include "game/flow/res_dribo.h"
#include "scene/ui_parts.h"
#include "scene_fixture.h"

namespace dribo::testing {
namespace {

using DialogsTest = SceneFixture;

// Pauses a volley in mid-flight through the real pause button, then checks that the ball and the
// play time pick up again from where they stood.
TEST_F(DialogsTest, ThePauseMenuFreezesPlayAndContinueResumesIt) {
  Drag({0.0f, -0.5f}, {1.5f, -2.0f});
  RunFor(0.4f);  // the ball is in flight
  Tap(nodes().table->FindChild(scene::kPauseButton));
  ASSERT_TRUE(MenuDlg::Instance() != nullptr && MenuDlg::Instance()->Showing());
  EXPECT_EQ(TimeScale(), 0.0f);

  // Both values are taken after the menu has stopped the clock, so the checks after the wait can
  // ask for exact equality instead of a tolerance.
  const engine::Vec3 ball = nodes().balls->Child(0)->Position();
  const float time = Data().time;
  RunFor(1.0f);  // the menu pops in on real time; nothing of play moves
  EXPECT_EQ(nodes().balls->Child(0)->Position(), ball);
  EXPECT_EQ(Data().time, time);

  Tap(MenuDlg::Instance()->GetNode().FindChild(scene::kContinueButton));
  EXPECT_FALSE(MenuDlg::Instance()->Showing());
  EXPECT_EQ(TimeScale(), Data().fast);
  RunFor(0.2f);
  EXPECT_NE(nodes().balls->Child(0)->Position(), ball);
  EXPECT_GT(Data().time, time);
  // The interrupted volley must still be able to end: its ball has to come back after the pause.
  EXPECT_TRUE(FinishRound());
}

// Stacks two dialogs over the home screen and closes them one at a time. The clock must stay at
// zero after the first dismissal, because the settings dialog is still up.
TEST_F(DialogsTest, TheClockRunsAgainOnlyWhenTheLastDialogGoes) {
  Tap(nodes().home->FindChild(scene::kSettingsButton));
  ASSERT_TRUE(SettingDlg::Instance() != nullptr && SettingDlg::Instance()->Showing());
  FaqDlg::ShowDlg(Game());  // the dim background keeps taps off the home screen's buttons
  ASSERT_TRUE(FaqDlg::Instance()->Showing());
  EXPECT_EQ(TimeScale(), 0.0f);

  Back();  // the newest first
  EXPECT_FALSE(FaqDlg::Instance()->Showing());
  EXPECT_TRUE(SettingDlg::Instance()->Showing());
  EXPECT_EQ(TimeScale(), 0.0f);

  Back();
  EXPECT_FALSE(SettingDlg::Instance()->Showing());
  // Dismissed on the home screen: the clock runs at the speed factor while the home screen stays.
  EXPECT_TRUE(HomeUp());
  EXPECT_EQ(TimeScale(), Data().fast);
  RunFor(1.0f);
  // The play time was still zero when the last dialog went, so one second of running gives about
  // 1.0. Time counted behind the dialogs would push it out of the tolerance.
  EXPECT_NEAR(Data().time, 1.0f, 0.05f);
  EXPECT_EQ(calls.appGameExit, 0);
}

// Follows the switch from on to off, on and off again. Each tap must change the stored volume (1,
// 0, 1), the mute state and the button's look together.
TEST_F(DialogsTest, TheSoundSwitchFlipsTheStoredVolumeAndShowsIt) {
  Tap(nodes().home->FindChild(scene::kSettingsButton));
  SettingDlg* dialog = SettingDlg::Instance();
  ASSERT_NE(dialog, nullptr);
  Settle();
  const UIButton& sound = *dialog->btnSound;
  const engine::Image* icon = scene::ButtonIcon(sound);
  ASSERT_NE(icon, nullptr);
  // Captures by reference, so each call reads the caption and icon as they are at that moment.
  auto shows = [&](const char* caption, const char* sprite) {
    EXPECT_EQ(sound.label->GetText(), caption);
    EXPECT_EQ(icon->Sprite(), sprite);
  };
  shows("Sound On", engine::sprites::kIconSoundOn);

  Tap(dialog->btnSound);
  EXPECT_EQ(PreferenceUtil::GetSoundVol(1.0f), 0.0f);
  EXPECT_TRUE(SoundMgr::MuteSound());
  shows("Sound Off", engine::sprites::kIconSoundOff);

  Tap(dialog->btnSound);
  EXPECT_EQ(PreferenceUtil::GetSoundVol(1.0f), 1.0f);
  EXPECT_FALSE(SoundMgr::MuteSound());
  shows("Sound On", engine::sprites::kIconSoundOn);

  // Switched off and closed, the dialog shows the stored value when it opens again.
  Tap(dialog->btnSound);
  // Closing only hides the dialog: the same pointer, button and icon are used again after it
  // reopens.
  Tap(dialog->GetNode().FindChild(scene::kCloseButton));
  EXPECT_FALSE(dialog->Showing());
  AfterDismiss();
  Tap(nodes().home->FindChild(scene::kSettingsButton));
  EXPECT_TRUE(dialog->Showing());
  shows("Sound Off", engine::sprites::kIconSoundOff);
}

// Where the player is when the back key is pressed.
enum class Screen { kHome, kPlaying, kPauseMenu, kSettings, kHelp };

// One starting screen and what must hold shortly after a single press of the back key there.
struct BackCase {
  const char* name;
  Screen screen;
  // True where no dialog is open to take the key, so exactly one exit request reaches the host.
  bool asksToExit;
  bool homeAfter;
  // Whether the time scale is above zero afterwards. It is true for settings and help even though
  // the home screen stays up, since dismissing the last dialog starts the clock.
  bool clockRunsAfter;
};

class BackKey : public SceneFixture, public ::testing::WithParamInterface<BackCase> {
 protected:
  void GoTo(Screen screen) {
    switch (screen) {
      case Screen::kHome:
        // The fixture already starts on the home screen.
        break;
      case Screen::kPlaying:
        Drag({0.0f, -0.5f}, {1.0f, -2.0f});
        break;
      case Screen::kPauseMenu:
        Drag({0.0f, -0.5f}, {1.0f, -2.0f});
        RunFor(0.3f);
        Tap(nodes().table->FindChild(scene::kPauseButton));
        break;
      case Screen::kSettings:
        Tap(nodes().home->FindChild(scene::kSettingsButton));
        break;
      case Screen::kHelp:
        Tap(nodes().home->FindChild(scene::kHelpButton));
        break;
    }
  }
};

TEST_P(BackKey, GoesToTheTopmostDialogElseAsksTheHostToExit) {
  const BackCase& c = GetParam();
  GoTo(c.screen);
  Settle();
  // Taken before the key press, so that only errors raised by the press itself count.
  const int errors = ErrorCount();
  Back();
  RunFor(0.1f);
  EXPECT_EQ(calls.appGameExit, c.asksToExit ? 1 : 0);
  EXPECT_EQ(HomeUp(), c.homeAfter);
  EXPECT_EQ(TimeScale() > 0.0f, c.clockRunsAfter);
  // A dialog that this case never opened may have no instance, which counts as not showing. The
  // casts give the list one common pointer type.
  for (UIDialog* dialog :
       {static_cast<UIDialog*>(MenuDlg::Instance()), static_cast<UIDialog*>(SettingDlg::Instance()),
        static_cast<UIDialog*>(FaqDlg::Instance())}) {
    EXPECT_FALSE(dialog != nullptr && dialog->Showing());
  }
  EXPECT_TRUE(Game().isPlaying);  // the game itself is not touched
  EXPECT_EQ(ErrorCount(), errors);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, BackKey,
    ::testing::Values(BackCase{"HomeScreen", Screen::kHome, true, true, false},
                      BackCase{"Playing", Screen::kPlaying, true, false, true},
                      BackCase{"PauseMenu", Screen::kPauseMenu, false, false, true},
                      BackCase{"Settings", Screen::kSettings, false, true, true},
                      BackCase{"Help", Screen::kHelp, false, true, true}),
    [](const ::testing::TestParamInfo<BackCase>& info) { return info.param.name; });

// Compares the help text with the labels on the pickup prefabs, so changing a mark in one place
// without the other fails here.
TEST_F(DialogsTest, HelpNamesEachPickupByTheMarkItIsDrawnWith) {
  FaqDlg::ShowDlg(Game());
  std::vector<engine::Text*> texts;
  FaqDlg::Instance()->GetNode().GetComponentsInChildren(texts);
  std::string help;
  // The line break keeps a mark from being matched across the end of one text and the start of the
  // next.
  for (const engine::Text* text : texts) help += text->GetText() + "\n";
  int marks = 0;
  for (const engine::Ref<engine::Node>& pickup : ResDribo::Instance()->propPrefabs) {
    std::vector<engine::TextLabel*> labels;
    pickup->GetComponentsInChildren(labels, true);
    for (const engine::TextLabel* label : labels) {
      ++marks;
      EXPECT_NE(help.find(label->GetText()), std::string::npos) << label->GetText();
    }
  }
  // Without this count the test would pass with nothing checked if no prefab carried a label.
  EXPECT_EQ(marks, 2);
}

}  // namespace
}  // namespace dribo::testing
