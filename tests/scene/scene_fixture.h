// The real game scene, headless and seeded, stepped at 1/60 s per frame; a player's hand for the
// pointer and the back key; the host's requests recorded (RecordingPlatform), which a test answers
// by sending the host's messages to the bridge's node, as the real host does.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "bridge/korva_request_text.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "game/balls/dribo_emitter.h"
#include "game/dialogs/game_over_dlg.h"
#include "game/flow/dribo_activity.h"
#include "game/flow/play_data.h"
#include "hosts/desktop/autoplay.h"
#include "hosts/desktop/headless_game.h"
#include "scene/scene_names.h"
#include "support/recording_platform.h"
#include "ui/ui_button.h"

namespace dribo::testing {

class SceneFixture : public ::testing::Test {
 protected:
  static constexpr std::uint64_t kSeed = 11;

  SceneFixture() : game_(Settings(calls)), hand(engine()) {
    RunFor(0.2f);  // the activity's delayed start: a new game on the home screen
  }

  static desktop::HeadlessGameSettings Settings(PlatformCalls& calls) {
    desktop::HeadlessGameSettings settings;
    settings.seed = kSeed;
    settings.quietLog = true;
    settings.makePlatform = [&calls](engine::Engine&) {
      return std::make_unique<RecordingPlatform>(calls);
    };
    return settings;
  }

  engine::Engine& engine() { return game_.Engine(); }
  const scene::GameNodes& nodes() const { return game_.Scene().game; }
  DriboActivity& Game() { return *DriboActivity::Instance(); }
  DriboEmitter& Emitter() { return *Game().emitter; }
  PlayData& Data() { return PlayData::Instance(); }
  float TimeScale() { return engine().GetTime().TimeScale(); }
  bool HomeUp() const { return nodes().home->ActiveSelf(); }
  bool TableUp() const { return nodes().table->ActiveSelf(); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) game_.Frame();
  }
  void RunFor(float seconds) { game_.RunFor(seconds); }

  /// Runs frames until the hand has delivered every waiting event, then one more.
  void Perform() {
    while (hand.Step()) game_.Frame();
    game_.Frame();
  }
  /// A press, a drag and a release from world point `from` to world point `to`.
  void Drag(engine::Vec2 from, engine::Vec2 to) {
    hand.Drag(desktop::WorldToScreen(engine(), from), desktop::WorldToScreen(engine(), to));
    Perform();
  }
  /// A press and release at the world point `at` without moving.
  void TapWorld(engine::Vec2 at) {
    hand.Tap(desktop::WorldToScreen(engine(), at));
    Perform();
  }
  /// A tap on the middle of a UI node (it must be showing).
  void Tap(const engine::Node* node) {
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(node->ActiveInHierarchy()) << node->Name();
    hand.Tap(desktop::ScreenCentre(*node));
    Perform();
  }
  void Tap(const engine::Ref<UIButton>& button) {
    ASSERT_TRUE(button);
    Tap(&button->GetNode());
  }
  /// The back key, released in the next frame.
  void Back() {
    engine().Get<engine::Input>().PushBackKeyReleased();
    game_.Frame();
  }
  /// Waits out a dialog's pop-in, so that its buttons are where they stay.
  void Settle() { RunFor(0.4f); }

  /// A volley aimed at world x `aimX`: released, then run until every ball is back (false when
  /// that took more than `limit` seconds of game time).
  bool PlayRound(float aimX, float limit = 120.0f) {
    Drag({aimX * 0.25f, -0.5f}, {aimX, -2.0f});
    return FinishRound(limit);
  }
  /// Runs until every ball of the volley in flight is back (false after `limit` seconds of game
  /// time). Counted in frames: a clock that stands still must not keep the test waiting.
  bool FinishRound(float limit = 120.0f) {
    const int frames = static_cast<int>(limit / desktop::HeadlessGame::kFrameSeconds);
    for (int i = 0; !(Emitter().isAllBallInCage && !Emitter().isShootOperate); ++i) {
      if (i > frames) return false;
      game_.Frame();
    }
    roundEnd = engine().GetTime().GameTime();
    return true;
  }
  /// Waits out a dialog's exit: its dim background takes taps until it has faded.
  void AfterDismiss() { RunFor(0.3f); }

  /// Plays volleys (aimed from side to side) until the game-over dialog shows; false when it did
  /// not come within `rounds` volleys.
  bool PlayUntilGameOverDialog(int rounds = 60) {
    for (int round = 0; round < rounds; ++round) {
      if (!PlayRound(round % 2 == 0 ? 2.5f : -2.5f)) return false;
      for (int i = 0; i < 90; ++i) {  // the dialog comes 0.5 or 1.0 s after the round's end
        game_.Frame();
        if (GameOverShowing()) {
          dialogShown = engine().GetTime().GameTime();
          return true;
        }
      }
      if (!Game().isPlaying) return false;
    }
    return false;
  }
  bool GameOverShowing() {
    return GameOverDlg::Instance() != nullptr && GameOverDlg::Instance()->Showing();
  }

  /// How many recorded host requests read exactly `text`.
  int Requests(const std::string& text) const {
    return static_cast<int>(std::count(calls.requests.begin(), calls.requests.end(), text));
  }
  /// How many recorded host requests begin with `prefix`.
  int RequestsStarting(const std::string& prefix) const {
    return static_cast<int>(
        std::count_if(calls.requests.begin(), calls.requests.end(),
                      [&](const std::string& r) { return r.rfind(prefix, 0) == 0; }));
  }
  static std::string LevelStart() {
    return RequestText("AnalysisLog", std::string("Game"), std::string("LevelStart"), std::string(),
                       std::int64_t{-1}, false);
  }
  static std::string LevelEnd() {
    return RequestText("AnalysisLog", std::string("Game"), std::string("LevelEnd"), std::string(),
                       std::int64_t{-1}, false);
  }

  /// The host's answer message to the bridge.
  void HostAnswers(const char* method) {
    engine().GetScene().SendMessage(scene::kBridgeNode, method, "");
  }

  int ErrorCount() { return engine().GetLog().ErrorCount(); }

  double roundEnd = 0.0;     // game time at the end of the last PlayRound
  double dialogShown = 0.0;  // game time the game-over dialog showed in PlayUntilGameOverDialog
  PlatformCalls calls;       // outlives the game, whose bridge owns the platform
  desktop::HeadlessGame game_;
  desktop::Hand hand;
};

}  // namespace dribo::testing
