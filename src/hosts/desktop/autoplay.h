// The autoplayer: plays whole games of the running scene through the same pointer events a player
// makes, one event per frame: a press on the field, a drag towards a chosen point and a release
// fire a volley; taps on the game-over dialog's revive button (the first game over of a game) and
// replay button (the second) carry on. It waits for each volley to come back, takes a round that
// runs longer than the limit as unfinished and gives that game up through the pause menu's retry.
// Its own choices (where to aim, how deep to drag) come from its seed, never from the game's
// random generator, so the game's draws stay exactly as they would be.
//
// Hand: the pointer gestures themselves, for the autoplayer and for tests and benchmarks that
// drive the scene by hand.
//
// Needs the game's scene (scene::BuildScene) in the engine, and engine::Input.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/input.h"
#include "engine/platform/random.h"

namespace engine {
class Engine;
class Node;
}  // namespace engine

namespace dribo::desktop {

/// Screen pixels of the world point `world` through the main camera ((0, 0) without one).
engine::Vec2 WorldToScreen(engine::Engine& engine, engine::Vec2 world);
/// Screen pixels of the centre of a UI node's rectangle.
engine::Vec2 ScreenCentre(const engine::Node& node);

/// Queues a player's gestures and hands engine::Input one pointer event per frame.
class Hand {
 public:
  explicit Hand(engine::Engine& engine);

  /// A press at `from`, `moves` drag moves evenly on to `to` and a release there (screen pixels).
  void Drag(engine::Vec2 from, engine::Vec2 to, int moves = 4);
  /// A press and a release at `at`.
  void Tap(engine::Vec2 at);
  /// True while events are waiting.
  bool Busy() const { return !pending_.empty(); }
  /// Pushes the next waiting event for the coming frame; false when there was none.
  bool Step();

 private:
  engine::Engine& engine_;
  std::deque<engine::PointerEvent> pending_;
};

struct AutoplaySettings {
  /// Whole games to play (each ends with the replay tap of its final game-over face).
  int games = 1;
  /// Seeds the autoplayer's own choices.
  std::uint64_t seed = 0;
  /// Seconds of game time after a release by which every ball must be back.
  float roundLimitSeconds = 120.0f;
  /// The run gives up (incomplete) when one game takes more frames than this.
  std::int64_t framesPerGameLimit = std::int64_t{60} * 60 * 60;
};

struct AutoplaySummary {
  int games = 0;
  std::int64_t rounds = 0;
  std::int64_t frames = 0;
  std::vector<std::int32_t> scores;  // final score of each game, in order
  int maxLiveNodes = 0;
  int maxTweens = 0;
  int unfinishedRounds = 0;
  int errors = 0;         // error and exception lines of the engine's log
  bool complete = false;  // every game was played within the frame limit
  std::optional<std::uint64_t> seed;

  /// One line of JSON.
  std::string ToJson() const;
  /// Complete, with no unfinished round and no error.
  bool Clean() const { return complete && unfinishedRounds == 0 && errors == 0; }
};

class Autoplayer {
 public:
  Autoplayer(engine::Engine& engine, AutoplaySettings settings);

  /// Called after every frame: reads the game and queues the player's next input.
  void AfterFrame();
  /// True once the games are played (or the run gave up).
  bool Done() const { return done_; }
  /// The summary as of the last AfterFrame (errors counted up to it); readable after the engine
  /// is gone.
  const AutoplaySummary& Summary() const { return summary_; }

 private:
  void Measure();
  void WatchRound();
  void Decide();
  void OnGameOverDialog();
  void FireVolley();
  /// Records the game's final score; true when more games are to be played.
  bool FinishGame();
  void Wait(float seconds);
  void TapNode(const engine::Node* node);

  engine::Engine& engine_;
  AutoplaySettings settings_;
  Hand hand_;
  engine::Random random_;
  AutoplaySummary summary_;
  int waitFrames_ = 0;
  bool volleyAimed_ = false;  // a volley's gesture was queued and has not been seen firing yet
  bool roundRunning_ = false;
  double roundStart_ = 0.0;   // game time of the release
  bool roundCut_ = false;     // this round passed the limit; the game is being given up
  double dialogSeen_ = -1.0;  // real time the game-over dialog was first seen showing
  double reviveTapped_ = -1.0;
  std::int64_t gameFrames_ = 0;
  bool done_ = false;
};

}  // namespace dribo::desktop
