/*
 * Runs a game from start-up through play, game over and revive, and keeps the game clock and the
 * interstitial countdown. OnCreate registers the event handlers, then posts DelayedStart, which
 * wires the five playfield parts and calls PlayStart. Screen changes, game over and revive
 * broadcast TimePause or TimeResume, and the handlers here turn these into a time scale of 0 or
 * PlayData's fast; dialogs reach the same two handlers directly. FixedUpdate counts play time and
 * lowers lastEliminate, which CheckAdvertEliminate tests and restarts at the end of a round.
 */
#include "game/flow/dribo_activity.h"

#include "app/game_app.h"
#include "audio/sound_mgr.h"
#include "bridge/korva_bridge.h"
#include "core/callback.h"
#include "core/event_mgr.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "game/balls/dribo_dot.h"
#include "game/balls/dribo_drag.h"
#include "game/balls/dribo_emitter.h"
#include "game/dialogs/game_over_dlg.h"
#include "game/field/dribo_blocks.h"
#include "game/flow/dribo_home.h"
#include "game/flow/dribo_table.h"
#include "game/flow/play_data.h"
#include "game/flow/res_dribo.h"
#include "game/flow/screen_helpers.h"
#include "ui/extend_node.h"
#include "ui/res_assets.h"
#include "ui/ui_dialog.h"

namespace dribo {

namespace {
/// Seconds (game time) between the activity's creation and the wiring of the playfield.
constexpr float kStartDelay = 0.1f;
/// Game seconds between the game-over sound and the game-over dialog: a first game over, and one
/// after the revive was spent.
constexpr float kGameOverDialogDelay = 0.5f;
constexpr float kGameOverDialogDelayRevived = 1.0f;
/// A new game leaves at least this much play before the next interstitial.
constexpr float kMinEliminateAfterStart = 30.0f;
/// Game seconds between the end of a round and its interstitial request.
constexpr float kEliminateShowDelay = 0.2f;
/// Late-frame steps in which the stage corners are read.
constexpr int kStagePosReads = 11;
}  // namespace

// Static, so a newly created activity does not refill it; the first interstitial needs more than
// 90 s of counted play.
float DriboActivity::lastEliminate = DriboActivity::EliminateAdvTime;

// --- start-up ------------------------------------------------------------------------------------

void DriboActivity::OnCreate() {
  Activity::OnCreate();
  KorvaBridge::InitAdvertCB();
  using ET = EventMgr::EventType;
  // Registered before the delayed start, because the first PlayStart already counts on OnTimePause
  // hearing the home screen's TimePause.
  EventMgr::ARNormal(ET::TimePause, Callback<>(this, &DriboActivity::OnTimePause));
  EventMgr::ARNormal(ET::TimeResume, Callback<>(this, &DriboActivity::OnTimeResume));
  EventMgr::ARNormal(ET::DlgShow, Callback<>(this, &DriboActivity::OnDlgShow));
  EventMgr::ARNormal(ET::DlgDismiss, Callback<>(this, &DriboActivity::OnDlgDismiss));
  engine::Ref<DriboActivity> self(this);
  GameApp::Instance()->PostDelayed(kStartDelay, [self] {
    if (self) self->DelayedStart();
  });
}

void DriboActivity::DelayedStart() {
  DriboHome* homeScreen = CommUtil::Part(home, *this, "home");
  DriboTable* scoreTable = CommUtil::Part(table, *this, "table");
  DriboEmitter* launcher = CommUtil::Part(emitter, *this, "emitter");
  DriboBlocks* field = CommUtil::Part(blocks, *this, "blocks");
  DriboDrag* dragArea = CommUtil::Part(drag, *this, "drag");
  // Checked together before the first OnCreate, so one missing part leaves none of them wired and
  // no game started.
  if (!homeScreen || !scoreTable || !launcher || !field || !dragArea) return;
  homeScreen->OnCreate(*this);
  scoreTable->OnCreate(*this);
  launcher->OnCreate(*this);
  field->OnCreate(*this);
  dragArea->OnCreate(*this);
  PlayStart();
}

// --- games ---------------------------------------------------------------------------------------

void DriboActivity::PlayStart() {
  isLogStart = false;
  isRevived = false;
  isPlaying = true;
  PlayData& data = PlayData::Instance();
  data.OnPlayStart();
  GetEngine().GetTime().SetTimeScale(data.fast);
  if (DriboTable* scoreTable = CommUtil::Part(table, *this, "table")) scoreTable->OnPlayStart();
  if (DriboEmitter* launcher = CommUtil::Part(emitter, *this, "emitter")) launcher->OnPlayStart();
  if (DriboBlocks* field = CommUtil::Part(blocks, *this, "blocks")) field->OnPlayStart();
  // Must follow SetTimeScale above: the home screen's OnPlayStart broadcasts TimePause, which
  // takes the scale from data.fast to 0. In the other order the clock would run behind the home
  // screen.
  if (DriboHome* homeScreen = CommUtil::Part(home, *this, "home")) homeScreen->OnPlayStart();
  OnResetEliminate();
}

void DriboActivity::RePlay() {
  PlayStart();
}

void DriboActivity::LogLvlStart() {
  // PlayStart clears the flag, so going home and back within one game reports nothing more.
  if (!isLogStart) KorvaBridge::AnalysisLvlStart(-1);
  isLogStart = true;
}

void DriboActivity::HomeHide() {
  LogLvlStart();
  SetHomeUp(false);
  EventMgr::Broadcast(EventMgr::EventType::TimeResume);
}

void DriboActivity::HomeShow() {
  SetHomeUp(true);
  EventMgr::Broadcast(EventMgr::EventType::TimePause);
}

void DriboActivity::SetHomeUp(bool homeUp) {
  if (DriboHome* homeScreen = CommUtil::Part(home, *this, "home")) {
    ExtendNode::SetVisible(*homeScreen, homeUp);
  }
  if (DriboTable* scoreTable = CommUtil::Part(table, *this, "table")) {
    ExtendNode::SetVisible(*scoreTable, !homeUp);
  }
}

void DriboActivity::GameOver() {
  // From here FixedUpdate stops counting and ItemBlock ignores ball contacts, so the score stands.
  isPlaying = false;
  SoundMgr::SoundPlay2D(ResDribo::Instance()->sGameOver, 1.0f, 1.0f);
  EventMgr::Broadcast(EventMgr::EventType::TimePause);
  // Game time: the launcher sets the clock back to 1 right after the round step that got here.
  engine::Ref<DriboActivity> self(this);
  GameApp::Instance()->PostDelayed(isRevived ? kGameOverDialogDelayRevived : kGameOverDialogDelay,
                                   [self] {
                                     if (self) GameOverDlg::ShowDlg(*self);
                                   });
}

void DriboActivity::OnReviveOk() {
  // Makes this game's next GameOver wait 1.0 s instead of 0.5 s; PlayStart clears it.
  isRevived = true;
  isPlaying = true;
  if (DriboBlocks* field = CommUtil::Part(blocks, *this, "blocks")) field->OnReviveOk();
  EventMgr::Broadcast(EventMgr::EventType::TimeResume);
}

// --- the game clock ------------------------------------------------------------------------------

void DriboActivity::OnTimePause() {
  GetEngine().GetTime().SetTimeScale(0.0f);
  EventMgr::BroadTrail(false);
}

void DriboActivity::OnTimeResume() {
  // Reads fast again instead of assuming 1, so the speed factor outlasts a pause.
  GetEngine().GetTime().SetTimeScale(PlayData::Instance().fast);
  EventMgr::BroadTrail(true);
}

void DriboActivity::OnDlgShow() {
  OnTimePause();
}

void DriboActivity::OnDlgDismiss() {
  // Each child of the host is a dialog's root, with the UIDialog on its own first child; empty
  // roots are skipped. Without a host nothing can hold the clock, so it resumes.
  if (engine::Node* host = DlgMgr.Get()) {
    for (int i = 0; i < host->ChildCount(); ++i) {
      const engine::Node& root = *host->Child(i);
      if (root.ChildCount() == 0) continue;
      const UIDialog* dialog = root.Child(0)->GetComponent<UIDialog>();
      if (dialog != nullptr && dialog->Showing()) return;  // another dialog still holds the clock
    }
  }
  OnTimeResume();
}

void DriboActivity::FixedUpdate() {
  const engine::Time& time = GetEngine().GetTime();
  const float scale = time.TimeScale();
  // The scale test also keeps the division below from a zero scale. At scale 2 a step of 0.02 s
  // counts as 0.01 s.
  if (!isPlaying || !(scale > 0.0f)) return;
  // The real seconds this step stands for: play time counts the same at any speed factor.
  const float d = time.FixedDeltaTime() / scale;
  PlayData::Instance().time += d;
  lastEliminate -= d;
}

void DriboActivity::LateUpdate() {
  if (tmpIndex >= kStagePosReads) return;
  DriboDot::InitStagePos();
  ++tmpIndex;
}

// --- interstitials -------------------------------------------------------------------------------

void DriboActivity::OnResetEliminate() {
  // Only ever raises the countdown: 12 becomes 30, while 70 stays 70.
  if (lastEliminate < kMinEliminateAfterStart) lastEliminate = kMinEliminateAfterStart;
}

void DriboActivity::CheckAdvertEliminate() {
  if (!(lastEliminate < 0.0f)) return;
  // Restarted at once, not when the request goes out, so a second call within the 0.2 s delay asks
  // for nothing. Any overshoot is dropped: -3 becomes 90, not 87.
  lastEliminate = EliminateAdvTime;
  GameApp::Instance()->PostDelayed(kEliminateShowDelay,
                                   [] { KorvaBridge::AdvertInterstitialShow("Eliminate"); });
}

// --- keys and the app's lifecycle ----------------------------------------------------------------

void DriboActivity::OnBackPressed(bool /*sound*/) {
  SoundMgr::SoundPlay(ResAssets::Instance()->sMenu, 1.0f, 1.0f);
  GameApp::Instance()->ExitGame();
}

void DriboActivity::OnAppResume() {
  GameOverDlg::RewardBadgeCheck();
}

}  // namespace dribo
