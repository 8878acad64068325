// Between a game over and its dialog, on the real scene: a press held across the dialog's opening
// fires nothing, the clock stays stopped, the score stands still although resting balls touch the
// block that crossed the line, the line flashes, and the game ends once.
#include <string>

#include "audio/storage_dribo.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "game/field/dribo_blocks.h"
#include "scene_fixture.h"

namespace dribo::testing {
namespace {

using DecidedGameTest = SceneFixture;

TEST_F(DecidedGameTest, APressHeldIntoTheDialogFiresNothingAndTheScoreStands) {
  // Volleys until the one whose end decides the game.
  bool decided = false;
  for (int round = 0; round < 60 && !decided; ++round) {
    ASSERT_TRUE(PlayRound(round % 2 == 0 ? 2.5f : -2.5f));
    decided = !Game().isPlaying;
  }
  ASSERT_TRUE(decided);
  const int score = Data().score;
  const auto& line = *Game().blocks->gameOverLine->GetComponent<engine::SpriteRenderer>();
  const engine::Color lineRest = line.color;

  // The player presses on the field before the dialog comes and holds on.
  engine::Input& input = engine().Get<engine::Input>();
  const engine::Vec2 at = desktop::WorldToScreen(engine(), {1.0f, -2.0f});
  input.PushPointer({engine::PointerPhase::kPress, at, 0});
  bool lineFlashed = false;
  for (int i = 0; i < 90 && !GameOverShowing(); ++i) {
    input.PushPointer({engine::PointerPhase::kDrag, at, 0});
    game_.Frame();
    lineFlashed |= !(line.color == lineRest);
    EXPECT_EQ(Data().score, score) << "frame " << i << " after the game over";
  }
  ASSERT_TRUE(GameOverShowing());
  EXPECT_TRUE(lineFlashed) << "the line flashes before the dialog comes";
  Settle();
  input.PushPointer({engine::PointerPhase::kRelease, at, 0});
  Frames(10);
  EXPECT_FALSE(Emitter().isShootOperate) << "a volley fired behind the dialog";
  EXPECT_EQ(TimeScale(), 0.0f);

  RunFor(7.0f);  // the offer runs out
  EXPECT_EQ(Data().score, score);
  EXPECT_EQ(Requests(LevelEnd()), 1);
  EXPECT_EQ(RequestsStarting("SocialRankUpload("), 1);
  const GameOverDlg& dialog = *GameOverDlg::Instance();
  EXPECT_EQ(dialog.lblScore->GetText(), std::to_string(score));
  EXPECT_GE(std::stoi(std::string(dialog.lblMax->GetText())), score);
  EXPECT_GE(StorageDribo::GetScoreBest(), score);
  EXPECT_EQ(ErrorCount(), 0);
}

}  // namespace
}  // namespace dribo::testing
