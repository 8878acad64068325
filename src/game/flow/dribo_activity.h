// DriboActivity: the game's one activity. It owns a game from the home screen to game over: starts
// games, switches between the home screen and play, freezes and resumes the game clock around
// dialogs, ends the game and hands over to the game-over dialog, continues after a revive, counts
// the play time and decides when an interstitial advertisement may be shown.
#pragma once

#include "app/activity.h"
#include "core/mono_singleton.h"
#include "engine/core/ref.h"

namespace dribo {

class DriboTable;
class DriboHome;
class DriboDrag;
class DriboEmitter;
class DriboBlocks;

/// Reached through Instance(): the last one created.
class DriboActivity : public MonoSingleton<DriboActivity, SingletonPolicy::kLastWins, Activity> {
 public:
  /// Seconds of play between two interstitial advertisements.
  static constexpr float EliminateAdvTime = 90.0f;

  bool isRevived = false;
  bool isPlaying = false;
  bool isLogStart = false;
  engine::Ref<DriboTable> table;
  engine::Ref<DriboHome> home;
  engine::Ref<DriboDrag> drag;
  engine::Ref<DriboEmitter> emitter;
  engine::Ref<DriboBlocks> blocks;
  int tmpIndex = 0;
  /// Seconds of play left before an interstitial may be shown; survives from game to game.
  static float lastEliminate;

  void PlayStart();
  void RePlay();
  void HomeHide();
  void HomeShow();
  void GameOver();
  void OnReviveOk();
  void OnDlgShow();
  void OnDlgDismiss();
  void OnResetEliminate();
  static void CheckAdvertEliminate();
  void OnBackPressed(bool sound = true) override;

  void FixedUpdate() override;
  void LateUpdate() override;

 protected:
  void OnCreate() override;
  void OnAppResume() override;

 private:
  void LogLvlStart();
  void OnTimePause();
  void OnTimeResume();
  void DelayedStart();
  /// Shows the home screen and hides the score display, or the other way round.
  void SetHomeUp(bool homeUp);
};

}  // namespace dribo
