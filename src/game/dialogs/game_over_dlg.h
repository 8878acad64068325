// GameOverDlg: the dialog that ends a game. It counts the final score up, shows the best score and,
// once per game, offers a revive through a rewarded advertisement for six seconds; its final face
// offers replay, share, rate and leaderboard.
#pragma once

#include <cstdint>
#include <string>

#include "core/mono_singleton.h"
#include "engine/core/ref.h"
#include "game/dialogs/base_dlg.h"

namespace engine {
class Text;
}

namespace dribo {

class DriboActivity;
class UIButton;

/// Instance(): the one dialog, or nullptr before the first show.
class GameOverDlg : public MonoSingleton<GameOverDlg, SingletonPolicy::kFirstWins, BaseDlg> {
 public:
  /// The game controller, given at each show.
  engine::Ref<DriboActivity> game;
  /// The revive offer's buttons: watch the advertisement, or give the revive up.
  engine::Ref<UIButton> btnRevive;
  engine::Ref<UIButton> btnCancel;
  /// The final face's button that starts a new game.
  engine::Ref<UIButton> btnReplay;
  /// The final score, counted up from 0, and the best score.
  engine::Ref<engine::Text> lblScore;
  engine::Ref<engine::Text> lblMax;

  /// Shows the dialog for `game` on the current activity, making it from its template first.
  static void ShowDlg(DriboActivity& game);
  /// When the app comes back to the front: asks the host again whether a rewarded advertisement
  /// is ready, if the revive offer is showing.
  static void RewardBadgeCheck();
  /// Counts the score up in 0.5 s of real time and shows the best score; then the final face when
  /// the revive is spent, otherwise the revive offer for 6 s of real time.
  void OnShown() override;
  /// The final face: the revive is spent, the best score stored and uploaded, the level end
  /// reported and an interstitial requested 0.1 s of real time later.
  void OnGameOver();
  /// The back key: the menu sound, then as the close button.
  bool OnBackPressed() override;

  /// Asks the host to show the rewarded advertisement; watched to the end it revives, otherwise
  /// the final face comes.
  void OnBtnRevive();
  /// Gives the revive up: the final face.
  void OnBtnSkip();
  /// Dismisses the dialog and starts a new game.
  void OnBtnReplay();
  /// Gives up an unspent revive, then as the replay button.
  void OnBtnClose();
  /// Asks the host to share the best score.
  void OnBtnShare();
  /// Asks the host to open the app's rating page.
  void OnBtnStar();
  /// Asks the host to open the leaderboard.
  void OnBtnRank();
  /// Runs the button handler named `method` (the templates' buttons call by name).
  bool OnMessage(std::string_view method, std::string_view argument) override;

  /// Share title and message for a best score.
  static std::string ShareTitle();
  static std::string ShareMessage(std::int32_t best);

  /// Ticks left in the revive offer, one a second of real time.
  std::int32_t Ticks() const { return _time; }

 private:
  void ShowBtnReplay(bool show);
  void AdvertRewardBadgeCheck();
  void OnReviveOk();
  void StopCountdown();

  std::int32_t _time = 0;
};

}  // namespace dribo
