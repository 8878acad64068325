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
  engine::Ref<DriboActivity> game;
  engine::Ref<UIButton> btnRevive;
  engine::Ref<UIButton> btnCancel;
  engine::Ref<UIButton> btnReplay;
  engine::Ref<engine::Text> lblScore;
  engine::Ref<engine::Text> lblMax;

  static void ShowDlg(DriboActivity& game);
  static void RewardBadgeCheck();
  void OnShown() override;
  void OnGameOver();
  bool OnBackPressed() override;

  void OnBtnRevive();
  void OnBtnSkip();
  void OnBtnReplay();
  void OnBtnClose();
  void OnBtnShare();
  void OnBtnStar();
  void OnBtnRank();
  bool OnMessage(std::string_view method, std::string_view argument) override;

  /// Share title and message for a best score.
  static std::string ShareTitle();
  static std::string ShareMessage(std::int32_t best);

  /// Ticks left in the revive offer.
  std::int32_t Ticks() const { return _time; }

 private:
  void ShowBtnReplay(bool show);
  void AdvertRewardBadgeCheck();
  void OnReviveOk();
  void StopCountdown();

  std::int32_t _time = 0;
};

}  // namespace dribo
