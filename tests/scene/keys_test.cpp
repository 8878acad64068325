// The desktop's keys on the real scene: P and Space pause and resume play and do nothing on the
// home screen or over another dialog; Escape closes the top dialog first and only then asks the
// host to leave.
#include "game/dialogs/menu_dialogs.h"
#include "scene_fixture.h"

namespace dribo::testing {
namespace {

using KeysTest = SceneFixture;

bool MenuShowing() {
  return MenuDlg::Instance() != nullptr && MenuDlg::Instance()->Showing();
}

TEST_F(KeysTest, PauseKeyPausesAndResumesPlayOnly) {
  auto pauseKey = [this] {
    engine().Get<engine::Input>().PushPauseKeyReleased();
    game_.Frame();
  };
  pauseKey();  // the home screen: nothing
  EXPECT_FALSE(MenuShowing());
  EXPECT_TRUE(HomeUp());

  Drag({0.0f, -0.5f}, {1.5f, -2.0f});
  RunFor(0.4f);  // a volley in flight
  pauseKey();
  ASSERT_TRUE(MenuShowing());
  EXPECT_EQ(TimeScale(), 0.0f);
  Settle();
  pauseKey();
  EXPECT_FALSE(MenuShowing());
  EXPECT_EQ(TimeScale(), Data().fast);

  FaqDlg::ShowDlg(Game());  // another dialog up: the key leaves it alone
  pauseKey();
  EXPECT_FALSE(MenuShowing());
  EXPECT_TRUE(FaqDlg::Instance()->Showing());
  EXPECT_EQ(calls.appGameExit, 0);
  EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(KeysTest, EscapeClosesTheTopDialogBeforeAskingToLeave) {
  Drag({0.0f, -0.5f}, {1.5f, -2.0f});
  engine().Get<engine::Input>().PushPauseKeyReleased();
  game_.Frame();
  ASSERT_TRUE(MenuShowing());
  Settle();
  Back();
  EXPECT_FALSE(MenuShowing());
  EXPECT_EQ(calls.appGameExit, 0);
  Back();  // in play: the host is asked (the desktop's answer asks the player again)
  EXPECT_EQ(calls.appGameExit, 1);
}

}  // namespace
}  // namespace dribo::testing
