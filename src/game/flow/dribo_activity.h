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

  /// This game's one revive is spent: used, or given up at the game-over dialog.
  bool isRevived = false;
  /// A game is in play: false from a game over until the revive or the next game.
  bool isPlaying = false;
  /// This game's level start has been reported to analytics.
  bool isLogStart = false;
  /// The playfield's parts, given by the scene data and wired 0.1 s after creation.
  engine::Ref<DriboTable> table;
  engine::Ref<DriboHome> home;
  engine::Ref<DriboDrag> drag;
  engine::Ref<DriboEmitter> emitter;
  engine::Ref<DriboBlocks> blocks;
  /// Late-frame steps that have read the stage corners so far (eleven in all).
  int tmpIndex = 0;
  /// Seconds of play left before an interstitial may be shown; survives from game to game.
  static float lastEliminate;

  /// Starts a game: resets the play data and every part of the playfield, and puts the home
  /// screen up with the game clock stopped.
  void PlayStart();
  /// The same as PlayStart.
  void RePlay();
  /// Leaves the home screen for play: reports the level start once per game, shows the score
  /// display and runs the game clock.
  void HomeHide();
  /// Back to the home screen: hides the score display and stops the game clock.
  void HomeShow();
  /// Ends play: the game-over sound, the clock stopped and, 0.5 s of game time later (1.0 s after
  /// a revive), the game-over dialog.
  void GameOver();
  /// The revive: clears the rows nearest the line and play goes on with the clock running.
  void OnReviveOk();
  /// A dialog came up: stops the game clock and the balls' trails.
  void OnDlgShow();
  /// A dialog went: runs the clock again unless another dialog is still showing.
  void OnDlgDismiss();
  /// A new game leaves at least 30 s of play before the next interstitial.
  void OnResetEliminate();
  /// At the end of a round: once lastEliminate has run out, restarts it and asks for the
  /// interstitial 0.2 s of game time later.
  static void CheckAdvertEliminate();
  /// The back key: the menu sound, then the app exits.
  void OnBackPressed(bool sound = true) override;

  /// Each physics step of running play: adds the step's real-time length to the play time and
  /// takes it off lastEliminate, so both count real seconds at any speed.
  void FixedUpdate() override;
  /// In each of the first eleven late-frame steps, reads the stage corners (the last reading
  /// stands, so markers that settle in the first frames are followed).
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
