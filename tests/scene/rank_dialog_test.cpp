// The desktop's leaderboard on the real scene: each game's result goes onto the board, and the
// leaderboard buttons of the game-over face, the pause menu and the home screen open it over
// what asked for it; the back key closes it and the game clock stays frozen meanwhile.
#include <filesystem>
#include <memory>

#include "engine/ui/graphic.h"
#include "game/dialogs/menu_dialogs.h"
#include "game/dialogs/rank_dlg.h"
#include "game/flow/dribo_home.h"
#include "hosts/common/local_leaderboard.h"
#include "hosts/desktop/desktop_platform.h"
#include "scene_fixture.h"
#include "support/recording_system.h"

namespace dribo::testing {
namespace {

class RankDialogTest : public SceneFixture {
 protected:
  RankDialogTest()
      : SceneFixture([this](engine::Engine& e) {
          return std::make_unique<desktop::DesktopPlatform>(
              e, desktop::DesktopHostSettings{}, std::make_unique<RecordingSystem>(system));
        }) {}

  RankDlg* Board() { return RankDlg::Instance(); }
  bool BoardUp() { return Board() != nullptr && Board()->Showing(); }
  bool EmptyLineShown() { return Board()->lblEmpty->GetNode().ActiveInHierarchy(); }
  /// Rows of the dialog that show, and which of them carries the newest mark.
  int RowsShown(int* newest = nullptr) {
    int shown = 0;
    for (std::size_t i = 0; i < Board()->lines.size(); ++i) {
      const RankDlg::Line& line = Board()->lines[i];
      if (!line.row->ActiveInHierarchy()) continue;
      ++shown;
      if (newest != nullptr && line.mark->GetNode().ActiveInHierarchy())
        *newest = static_cast<int>(i);
    }
    return shown;
  }
  const engine::Node* RankButtonOf(const engine::Component& screen) {
    return screen.GetNode().FindChild(scene::kRankButton);
  }

  SystemCalls system;  // outlives the game, whose platform owns the recording system
};

TEST_F(RankDialogTest, FromTheGameOverFaceItShowsThisGamesResultOverTheDialog) {
  ASSERT_TRUE(PlayUntilGameOverDialog());
  GameOverDlg& over = *GameOverDlg::Instance();
  Settle();
  Tap(over.btnCancel);  // the final face: this game's result goes onto the board
  const int score = Data().score;
  ASSERT_GT(score, 0);
  const float playTime = Data().time;

  Settle();
  Tap(RankButtonOf(over));
  ASSERT_TRUE(BoardUp());
  ASSERT_EQ(Board()->Rows().size(), 1u);
  EXPECT_EQ(Board()->Rows()[0].score, score);
  EXPECT_EQ(Board()->Rows()[0].date, system.now);
  int newest = -1;
  EXPECT_EQ(RowsShown(&newest), 1);
  EXPECT_EQ(newest, 0);
  EXPECT_EQ(Board()->lines[0].score->GetText(), std::to_string(score));
  EXPECT_FALSE(EmptyLineShown());
  EXPECT_TRUE(over.Showing());
  EXPECT_EQ(TimeScale(), 0.0f);

  Back();  // the newest dialog first: the board goes, the game-over face stays
  EXPECT_FALSE(BoardUp());
  EXPECT_TRUE(over.Showing());
  EXPECT_FALSE(Game().isPlaying) << "no new game yet";
  EXPECT_EQ(TimeScale(), 0.0f);
  RunFor(0.5f);
  EXPECT_EQ(Data().time, playTime);

  // Kept beside the preferences for the next run.
  EXPECT_TRUE(std::filesystem::exists(game_.DataFolder() / hosts::LocalLeaderboard::kFileName));
  EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(RankDialogTest, FromThePauseMenuTheClockStaysFrozenUntilBothAreClosed) {
  Drag({0.0f, -0.5f}, {1.5f, -2.0f});
  RunFor(0.4f);  // the ball is in flight
  Tap(nodes().table->FindChild(scene::kPauseButton));
  ASSERT_TRUE(MenuDlg::Instance()->Showing());
  Settle();
  Tap(RankButtonOf(*MenuDlg::Instance()));
  ASSERT_TRUE(BoardUp());
  EXPECT_EQ(RowsShown(), 0);
  EXPECT_TRUE(EmptyLineShown()) << "no game has ended yet";

  const engine::Vec3 ball = nodes().balls->Child(0)->Position();
  const float playTime = Data().time;
  RunFor(1.0f);
  EXPECT_EQ(TimeScale(), 0.0f);
  EXPECT_EQ(nodes().balls->Child(0)->Position(), ball);
  EXPECT_EQ(Data().time, playTime);

  Back();
  EXPECT_FALSE(BoardUp());
  EXPECT_TRUE(MenuDlg::Instance()->Showing());
  EXPECT_EQ(TimeScale(), 0.0f);
  Back();
  EXPECT_FALSE(MenuDlg::Instance()->Showing());
  EXPECT_EQ(TimeScale(), Data().fast);
  EXPECT_TRUE(FinishRound());
  EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(RankDialogTest, OpenDuringTheReviveOfferItShowsTheResultWhenTheOfferRunsOut) {
  ASSERT_TRUE(PlayUntilGameOverDialog());
  Settle();
  Tap(RankButtonOf(*GameOverDlg::Instance()));
  ASSERT_TRUE(BoardUp());
  EXPECT_EQ(RowsShown(), 0);
  RunFor(6.5f);  // the offer's countdown runs on real time under the board
  ASSERT_TRUE(GameOverDlg::Instance()->btnReplay->GetNode().ActiveInHierarchy());
  int newest = -1;
  EXPECT_EQ(RowsShown(&newest), 1);
  EXPECT_EQ(newest, 0);
  EXPECT_FALSE(EmptyLineShown());

  Settle();
  Tap(Board()->GetNode().FindChild(scene::kOkButton));
  EXPECT_FALSE(BoardUp());
  EXPECT_TRUE(GameOverDlg::Instance()->Showing());
  EXPECT_EQ(TimeScale(), 0.0f);
  EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(RankDialogTest, FromTheHomeScreenTheCloseButtonDismissesIt) {
  Tap(RankButtonOf(*Game().home));
  ASSERT_TRUE(BoardUp());
  Settle();
  Tap(Board()->GetNode().FindChild(scene::kCloseButton));
  EXPECT_FALSE(BoardUp());
  EXPECT_TRUE(HomeUp());
  EXPECT_EQ(ErrorCount(), 0);
}

}  // namespace
}  // namespace dribo::testing
