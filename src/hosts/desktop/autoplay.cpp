/*
 * Plays whole games unattended by feeding pointer events to the engine, and collects scores, peak
 * counts and errors on the way. AfterFrame is the heartbeat, meant to run once per frame: it
 * measures, follows the current round, then sends one queued pointer event, sits out a wait or
 * asks Decide for the next action. Decide looks at the dialogs and the emitter and queues a
 * gesture in the Hand, which releases it one event at a time. FinishGame closes the books on each
 * game and stops the player after the last.
 */
#include "hosts/desktop/autoplay.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/tween/tween_library.h"
#include "engine/ui/rect_transform.h"
#include "game/balls/dribo_emitter.h"
#include "game/dialogs/game_over_dlg.h"
#include "game/dialogs/menu_dialogs.h"
#include "game/flow/dribo_activity.h"
#include "game/flow/dribo_home.h"
#include "game/flow/dribo_table.h"
#include "game/flow/play_data.h"
#include "scene/scene_names.h"
#include "ui/ui_button.h"

namespace dribo::desktop {

namespace {

// Where the autoplayer aims and drags, in world units.
constexpr float kAimHalfWidth = 3.2f;  // target x in [-3.2, 3.2]
constexpr float kDragTopY = -0.5f;     // drag depth (the guide's length) in [-4.2, -0.5]
constexpr float kDragBottomY = -4.2f;
// A target at x = 2.0 is thus pressed at x = 0.5, at the top of the drag range.
constexpr float kPressShare = 0.25f;  // the press lands this share of the way out to the target
constexpr int kDragMoves = 4;
// How a player paces the game, in seconds of real time.
constexpr float kPauseAfterVolley = 0.3f;
constexpr float kDialogSettle = 0.6f;    // a dialog pops in before its buttons stand still
constexpr float kRewardPatience = 4.0f;  // a revive that brings no reward is given up
constexpr float kPauseAfterTap = 0.5f;

int CountNodes(const engine::Node& node) {
  int count = 1;
  for (int i = 0; i < node.ChildCount(); ++i) count += CountNodes(*node.Child(i));
  return count;
}

bool Showing(const UIDialog* dialog) {
  return dialog != nullptr && dialog->Showing();
}

// A null result is fine for the callers: they test it or hand it to TapNode, which ignores it.
const engine::Node* ButtonNode(const engine::Ref<UIButton>& button) {
  const UIButton* b = button.Get();
  return b != nullptr ? &b->GetNode() : nullptr;
}

}  // namespace

engine::Vec2 WorldToScreen(engine::Engine& engine, engine::Vec2 world) {
  const engine::Camera* camera = engine.Get<engine::RenderWorld>().MainCamera();
  // Without a main camera the result is a default vector, not an error.
  if (camera == nullptr) return {};
  const engine::Vec3 screen = camera->WorldToScreenPoint({world.x, world.y, 0.0f});
  return {screen.x, screen.y};
}

engine::Vec2 ScreenCentre(const engine::Node& node) {
  const auto* rect = node.GetComponent<engine::RectTransform>();
  return rect != nullptr ? rect->ScreenRect().Center() : engine::Vec2{};
}

// --- Hand
// ------------------------------------------------------------------------------------------

Hand::Hand(engine::Engine& engine) : engine_(engine) {}

void Hand::Drag(engine::Vec2 from, engine::Vec2 to, int moves) {
  pending_.push_back({engine::PointerPhase::kPress, from, 0});
  // At least one move keeps the division below valid and makes the drag arrive at `to` before the
  // release.
  moves = std::max(moves, 1);
  for (int i = 1; i <= moves; ++i) {
    // Four moves give t = 0.25, 0.5, 0.75 and 1, so with press and release the drag takes six
    // calls of Step.
    const float t = static_cast<float>(i) / static_cast<float>(moves);
    pending_.push_back({engine::PointerPhase::kDrag, from + (to - from) * t, 0});
  }
  pending_.push_back({engine::PointerPhase::kRelease, to, 0});
}

void Hand::Tap(engine::Vec2 at) {
  pending_.push_back({engine::PointerPhase::kPress, at, 0});
  pending_.push_back({engine::PointerPhase::kRelease, at, 0});
}

// Sends at most one event, so a gesture spreads over frames as a real one would. The result tells
// AfterFrame whether this frame was used up.
bool Hand::Step() {
  if (pending_.empty()) return false;
  engine_.Get<engine::Input>().PushPointer(pending_.front());
  pending_.pop_front();
  return true;
}

// --- summary
// ---------------------------------------------------------------------------------------

std::string AutoplaySummary::ToJson() const {
  return fmt::format(
      "{{\"games\":{},\"rounds\":{},\"frames\":{},\"scores\":[{}],\"max_live_nodes\":{},"
      "\"max_tweens\":{},\"unfinished_rounds\":{},\"errors\":{},\"complete\":{},\"seed\":{}}}",
      games, rounds, frames, fmt::join(scores, ","), maxLiveNodes, maxTweens, unfinishedRounds,
      errors, complete, seed ? fmt::to_string(*seed) : "null");
}

// --- Autoplayer
// ------------------------------------------------------------------------------------

Autoplayer::Autoplayer(engine::Engine& engine, AutoplaySettings settings)
    : engine_(engine),
      settings_(settings),
      hand_(engine),
      random_(static_cast<std::int32_t>(settings.seed ^ (settings.seed >> 32))) {
  summary_.seed = settings.seed;
}

void Autoplayer::AfterFrame() {
  if (done_) return;
  ++summary_.frames;
  ++gameFrames_;
  summary_.errors = engine_.GetLog().ErrorCount();
  Measure();
  WatchRound();
  // A stuck game ends the whole run, with `complete` left unset.
  if (gameFrames_ > settings_.framesPerGameLimit) {
    engine_.GetLog().Error("Autoplay: game {} took more than {} frames; giving up",
                           summary_.games + 1, settings_.framesPerGameLimit);
    // Read again so that the error just logged is part of the summary.
    summary_.errors = engine_.GetLog().ErrorCount();
    done_ = true;
    return;
  }
  // Queued events go before the wait, so a pause set along with a gesture starts counting only
  // once the gesture is fully sent.
  if (hand_.Step()) return;
  if (waitFrames_ > 0) {
    --waitFrames_;
    return;
  }
  Decide();
  // Sends the first event of a gesture just decided in the same frame; with nothing queued it does
  // nothing.
  hand_.Step();
}

void Autoplayer::Measure() {
  const engine::Scene& scene = engine_.GetScene();
  int nodes = 0;
  for (int i = 0; i < scene.RootCount(); ++i) nodes += CountNodes(*scene.Root(i));
  summary_.maxLiveNodes = std::max(summary_.maxLiveNodes, nodes);
  summary_.maxTweens =
      std::max(summary_.maxTweens, engine_.Get<engine::TweenLibrary>().TotalCount());
}

void Autoplayer::WatchRound() {
  const DriboActivity* game = DriboActivity::Instance();
  const DriboEmitter* emitter = game != nullptr ? game->emitter.Get() : nullptr;
  if (emitter == nullptr) return;
  // Rounds are timed on the game clock, whereas the game-over dialog is timed in real time.
  const double now = engine_.GetTime().GameTime();
  if (!roundRunning_) {
    // Only this player's own release starts a round: a game given up leaves the launcher's flags
    // as its last volley set them.
    if (volleyAimed_ && emitter->isShootOperate && !emitter->isAllBallInCage) {
      volleyAimed_ = false;
      roundRunning_ = true;
      roundStart_ = now;
    }
  } else if (emitter->isAllBallInCage && !emitter->isShootOperate) {
    // A round that was already over its limit can still end here; it then counts in both `rounds`
    // and `unfinishedRounds`.
    roundRunning_ = false;
    roundCut_ = false;
    // roundCut_ limits the warning to one per round and makes Decide leave the game through the
    // pause menu.
    ++summary_.rounds;
  } else if (!roundCut_ && now - roundStart_ > settings_.roundLimitSeconds) {
    engine_.GetLog().Warning("Autoplay: a round of game {} did not end within {} s",
                             summary_.games + 1, settings_.roundLimitSeconds);
    ++summary_.unfinishedRounds;
    roundCut_ = true;
  }
}

// Takes the first case that applies, dialogs before play, since a volley makes sense only when
// nothing covers the field. Returning without queuing anything simply means looking again next
// frame.
void Autoplayer::Decide() {
  DriboActivity* game = DriboActivity::Instance();
  if (game == nullptr) return;

  if (GameOverDlg* over = GameOverDlg::Instance(); Showing(over)) {
    OnGameOverDialog();
    return;
  }
  // Negative means "not yet"; clearing both times here makes the next game-over dialog start its
  // delays afresh.
  dialogSeen_ = -1.0;
  reviveTapped_ = -1.0;

  if (MenuDlg* menu = MenuDlg::Instance(); Showing(menu)) {
    // Only a round given up opens the menu: retry ends that game and starts the next.
    if (FinishGame()) TapNode(menu->GetNode().FindChild(scene::kRetryButton));
    Wait(kPauseAfterTap);
    return;
  }
  if (Showing(SettingDlg::Instance()) || Showing(FaqDlg::Instance())) {
    engine_.Get<engine::Input>().PushBackKeyReleased();
    Wait(kPauseAfterTap);
    return;
  }
  if (!game->isPlaying) return;  // between a game over and its dialog

  // The pause button opens the menu, and a later call finds it showing and taps retry.
  if (roundCut_) {
    const DriboTable* table = game->table.Get();
    if (table != nullptr) TapNode(table->GetNode().FindChild(scene::kPauseButton));
    Wait(kPauseAfterTap);
    return;
  }
  const DriboEmitter* emitter = game->emitter.Get();
  // roundRunning_ is current because WatchRound ran earlier in the same frame.
  if (emitter == nullptr || roundRunning_ || !emitter->isAllBallInCage) return;
  FireVolley();
  Wait(kPauseAfterVolley);
}

void Autoplayer::OnGameOverDialog() {
  GameOverDlg& dialog = *GameOverDlg::Instance();
  const double now = engine_.GetTime().RealTime();
  if (dialogSeen_ < 0.0) dialogSeen_ = now;
  if (now - dialogSeen_ < kDialogSettle) return;

  // Revive is preferred over replay and tapped once, then given time. For a dialog first seen at
  // 10.0 s, the tap comes at about 10.6 s and cancel after about 14.6 s if the revive button is
  // still active.
  const engine::Node* revive = ButtonNode(dialog.btnRevive);
  if (revive != nullptr && revive->ActiveInHierarchy()) {
    if (reviveTapped_ < 0.0) {
      TapNode(revive);
      reviveTapped_ = now;
    } else if (now - reviveTapped_ > kRewardPatience) {
      TapNode(ButtonNode(dialog.btnCancel));
      reviveTapped_ = -1.0;
    }
    return;
  }
  const engine::Node* replay = ButtonNode(dialog.btnReplay);
  if (replay != nullptr && replay->ActiveInHierarchy()) {
    // The last game is recorded without a tap, so no further game is started.
    if (FinishGame()) TapNode(replay);
    Wait(kPauseAfterTap);
  }
}

void Autoplayer::FireVolley() {
  const float x = random_.Range(-kAimHalfWidth, kAimHalfWidth);
  const float y = random_.Range(kDragBottomY, kDragTopY);
  // The press is on the same side as the target but nearer the middle, and the release point sets
  // the direction and depth of the drag.
  const engine::Vec2 from = WorldToScreen(engine_, {x * kPressShare, kDragTopY});
  const engine::Vec2 to = WorldToScreen(engine_, {x, y});
  hand_.Drag(from, to, kDragMoves);
  // Set while the drag is still queued; WatchRound turns it into a running round once the emitter
  // reports the shot. If no shot follows, Decide aims again after the pause.
  volleyAimed_ = true;
}

// Call before the tap that starts another game, because the score is read from PlayData, which a
// new game resets. Returns true while more games are to be played.
bool Autoplayer::FinishGame() {
  summary_.scores.push_back(PlayData::Instance().score);
  ++summary_.games;
  gameFrames_ = 0;
  volleyAimed_ = false;
  roundRunning_ = false;
  roundCut_ = false;
  if (summary_.games >= settings_.games) {
    summary_.complete = true;
    done_ = true;
  }
  return !done_;
}

void Autoplayer::Wait(float seconds) {
  const float frame = engine_.GetTime().UnscaledDeltaTime();
  // Converts to frames by the length of the latest one: 0.5 s at 1/60 s gives 30. A frame length
  // of zero would divide by zero, so it waits a single frame.
  waitFrames_ = frame > 0.0f ? static_cast<int>(std::lround(seconds / frame)) : 1;
}

void Autoplayer::TapNode(const engine::Node* node) {
  // A hidden button gets no tap, as a player could not reach it either.
  if (node == nullptr || !node->ActiveInHierarchy()) return;
  hand_.Tap(ScreenCentre(*node));
}

}  // namespace dribo::desktop
