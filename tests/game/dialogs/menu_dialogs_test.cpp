// The pause menu, the settings dialog and the help dialog on a small playfield: the sound switch
// against every kind of stored volume, continue and the back key, retry reporting the level end
// once, the leaderboard and rate buttons, one instance per dialog.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "audio/preference_util.h"
#include "engine/platform/preferences.h"
#include "engine/render/sprite_names.h"
#include "engine/ui/graphic.h"
#include "game/flow/playfield_fixture.h"
#include "ui/widgets.h"

namespace dribo {
namespace {

// The leaderboard and rating checks compare whole request strings in the same way, so a changed
// argument or even a changed space here fails the retry test.
constexpr const char* kLevelEnd = R"(AnalysisLog("Game", "LevelEnd", "", -1, false))";

class MenuDialogsTest : public testing::PlayfieldFixture {
 protected:
  // Opens the dialog through the home screen's own button, so StartUp must have run and the home
  // screen must be up. The check is an EXPECT because gtest's ASSERT macros need a function that
  // returns void, and this one returns a reference.
  SettingDlg& OpenSettings() {
    Click(*home, "btnSet");
    SettingDlg* settings = SettingDlg::Instance();
    EXPECT_TRUE(settings != nullptr && settings->Showing());
    return *settings;
  }

  // Goes through the pause button of the score table, so the tests call it once a drag has begun
  // play. The reference stays usable after the menu is dismissed, which lets callers check
  // Showing() afterwards.
  MenuDlg& OpenMenu() {
    Click(*table, "btnPause");
    MenuDlg* menu = MenuDlg::Instance();
    EXPECT_TRUE(menu != nullptr && menu->Showing());
    return *menu;
  }

  const std::string& SoundText(SettingDlg& settings) { return settings.btnSound->label->GetText(); }
  /// The sprite the switch's toggle shows.
  const std::string& SoundSprite(SettingDlg& settings) {
    return settings.btnSound->GetNode().GetComponent<ToggleImage>()->img->Sprite();
  }
};

TEST_F(MenuDialogsTest, TheSoundSwitchShowsAndFlipsTheStoredVolume) {
  struct Case {
    const char* name;
    std::optional<float> stored;  // nothing: no stored value
    const char* shown;
    const char* sprite;
    float volume;      // the sound manager's sound volume once shown
    float afterPress;  // stored by one press
    const char* shownAfter;
  };
  // The order matters: each press stores a value, so the case without one can only run first. The
  // switch counts as on from 0.01 upwards. A stored 0.005 reads "Sound Off" although the manager
  // still gets 0.005. A press stores full or zero volume, so 0.5 becomes 0 and not some remembered
  // level.
  const Case cases[] = {
      {"absent", std::nullopt, "Sound On", engine::sprites::kIconSoundOn, 1.0f, 0.0f, "Sound Off"},
      {"off", 0.0f, "Sound Off", engine::sprites::kIconSoundOff, 0.0f, 1.0f, "Sound On"},
      {"nearly off", 0.005f, "Sound Off", engine::sprites::kIconSoundOff, 0.005f, 1.0f, "Sound On"},
      {"at the edge", 0.01f, "Sound On", engine::sprites::kIconSoundOn, 0.01f, 0.0f, "Sound Off"},
      {"half", 0.5f, "Sound On", engine::sprites::kIconSoundOn, 0.5f, 0.0f, "Sound Off"},
  };
  StartUp();
  engine::Preferences& store = engine.Get<engine::Preferences>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.stored) {
      PreferenceUtil::SetSoundVol(*c.stored);
    } else {
      // A leftover key would make this case test a stored volume instead of the default, so the
      // test stops here.
      ASSERT_FALSE(store.HasKey(PreferenceUtil::kSoundVol)) << "the absent case comes first";
    }
    // The volume is stored before the dialog opens, because the label and sprite are checked for
    // what they show on opening.
    SettingDlg& settings = OpenSettings();
    EXPECT_EQ(SoundText(settings), c.shown);
    EXPECT_EQ(SoundSprite(settings), c.sprite);
    EXPECT_FLOAT_EQ(SoundMgr::SoundVol(), c.volume);

    settings.btnSound->Click();
    // The argument is the fallback returned when nothing is stored. No volume is negative, so -1
    // cannot be mistaken for a value the press wrote.
    EXPECT_EQ(PreferenceUtil::GetSoundVol(-1.0f), c.afterPress);
    EXPECT_EQ(SoundText(settings), c.shownAfter);
    EXPECT_FLOAT_EQ(SoundMgr::SoundVol(), c.afterPress);
    // The dialog must be closed before the next case, which opens it again to pick up its own
    // stored volume.
    settings.Dismiss();
  }
}

TEST_F(MenuDialogsTest, ASecondPressTurnsTheSoundBackOn) {
  StartUp();
  SettingDlg& settings = OpenSettings();
  // Nothing is stored at first, so the sound counts as on: the first call stores 0 and the second
  // stores 1.
  settings.OnBtnSound();
  settings.OnBtnSound();
  EXPECT_EQ(PreferenceUtil::GetSoundVol(-1.0f), 1.0f);
  EXPECT_EQ(SoundText(settings), "Sound On");
  EXPECT_EQ(SoundSprite(settings), engine::sprites::kIconSoundOn);
  EXPECT_EQ(PreferenceUtil::GetMusicVol(-1.0f), -1.0f) << "the music volume is not touched";
}

TEST_F(MenuDialogsTest, SettingsRateAndHelpAskTheHostOrShowTheirContent) {
  StartUp();
  SettingDlg& settings = OpenSettings();
  Click(settings, "btnStar");
  EXPECT_EQ(Requests("AppStar"), std::vector<std::string>{"AppStar()"});
  // Asking for a rating leaves the dialog open, so the back key below still has a dialog to close.
  EXPECT_TRUE(settings.Showing());
  PressBack();
  EXPECT_FALSE(settings.Showing());

  home->OnBtnFaq();
  ASSERT_NE(FaqDlg::Instance(), nullptr);
  EXPECT_TRUE(FaqDlg::Instance()->Showing());
  // Help stops the clock while it is open, and closing it sets the scale back to 1.
  EXPECT_EQ(Scale(), 0.0f);
  Click(*FaqDlg::Instance(), "btnClose");
  EXPECT_FALSE(FaqDlg::Instance()->Showing());
  EXPECT_EQ(Scale(), 1.0f);
}

TEST_F(MenuDialogsTest, EachDialogKeepsOneInstance) {
  StartUp();
  SettingDlg& first = OpenSettings();
  first.Dismiss();
  SettingDlg& second = OpenSettings();
  EXPECT_EQ(&first, &second);
  second.Dismiss();
  home->OnBtnFaq();
  FaqDlg::Instance()->Dismiss();
  home->OnBtnFaq();
  // Settings and help were each shown twice, so four shows must leave two children.
  EXPECT_EQ(dialogs->ChildCount(), 2) << "one root per dialog, kept between shows";
}

TEST_F(MenuDialogsTest, ContinueAndTheBackKeyResumePlayAtItsSpeed) {
  StartUp();
  DragOnField();
  // A speed other than 1 shows that resuming returns to the play's own speed and does not simply
  // reset the scale. The broadcast applies it before the menu stops the clock.
  Play().fast = 1.6f;
  EventMgr::Broadcast(EventMgr::EventType::TimeResume);

  MenuDlg& menu = OpenMenu();
  EXPECT_EQ(Scale(), 0.0f);
  EXPECT_EQ(menu.game.Get(), game);
  Click(menu, "btnContinue");
  EXPECT_FALSE(menu.Showing());
  EXPECT_EQ(Scale(), 1.6f);

  // The returned reference is not needed: the menu is reused, so `menu` still names the dialog
  // that the back key closes.
  OpenMenu();
  PressBack();
  EXPECT_FALSE(menu.Showing());
  EXPECT_EQ(MenuSounds(), 1);
  // The back key is used up by closing the menu and must not also reach the host as a request to
  // quit.
  EXPECT_EQ(calls.appGameExit, 0);
  EXPECT_EQ(Scale(), 1.6f);
}

TEST_F(MenuDialogsTest, RetryReportsTheLevelEndOnceAndStartsANewGame) {
  StartUp();
  DragOnField();
  LiftFinger();
  // A score above zero gives the later check for 0 something to prove.
  table->AddScore(9);
  MenuDlg& menu = OpenMenu();
  Click(menu, "btnRetry");
  EXPECT_FALSE(menu.Showing());
  // The filter is only a prefix, so a second level end with other arguments would also land in the
  // list and fail the comparison.
  EXPECT_EQ(Requests("AnalysisLog(\"Game\", \"LevelEnd\""), std::vector<std::string>{kLevelEnd});
  EXPECT_TRUE(game->isPlaying);
  EXPECT_EQ(Play().score, 0);
  EXPECT_TRUE(HomeUp());
  EXPECT_EQ(Scale(), 0.0f) << "the new game waits on the home screen";

  RunFor(0.3f);  // the dim background fades out and stops catching touches
  DragOnField();
  EXPECT_EQ(CountRequests(R"(AnalysisLog("Game", "LevelStart")"), 2) << "a new game, a new start";
}

TEST_F(MenuDialogsTest, TheLeaderboardOpensWithTheMenuKept) {
  StartUp();
  DragOnField();
  MenuDlg& menu = OpenMenu();
  Click(menu, "btnRank");
  EXPECT_EQ(Requests("SocialRankOpen"), std::vector<std::string>{R"(SocialRankOpen(""))"});
  // Opening the leaderboard is not a way out of the pause: the menu stays up and the clock stays
  // stopped.
  EXPECT_TRUE(menu.Showing());
  EXPECT_EQ(Scale(), 0.0f);
}

}  // namespace
}  // namespace dribo
