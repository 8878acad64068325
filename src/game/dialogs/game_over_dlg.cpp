/*
 * Takes a finished game either back into play or to its final result. OnShown reads the
 * controller's isRevived to choose between a looping countdown and OnGameOver. The countdown, the
 * skip handler and an early close all lead to OnGameOver, which records and reports the result,
 * while a watched advertisement dismisses the dialog and hands over to the activity. The best
 * score label also carries the countdown sequence, so clearing that label's actions is what stops
 * the clock.
 */
#include "game/dialogs/game_over_dlg.h"

#include <fmt/core.h>

#include <string>
#include <vector>

#include "app/game_app.h"
#include "audio/sound_mgr.h"
#include "audio/storage_dribo.h"
#include "bridge/korva_bridge.h"
#include "core/callback.h"
#include "engine/core/node.h"
#include "engine/platform/app_info.h"
#include "engine/ui/graphic.h"
#include "game/flow/dribo_activity.h"
#include "game/flow/play_data.h"
#include "game/flow/res_dribo.h"
#include "game/flow/screen_helpers.h"
#include "ui/actions.h"
#include "ui/extend_node.h"
#include "ui/extend_ui.h"
#include "ui/res_assets.h"
#include "ui/ui_button.h"

namespace dribo {

namespace {
/// The advertisement portal (scene and sub-portal) of the revive offer.
constexpr const char* kRevivePortal = "Revive";
/// Ticks of the revive offer: the tick after the last one ends the game, so it stands 6 s.
constexpr std::int32_t kReviveTicks = 5;
constexpr float kTickSeconds = 1.0f;
/// Real seconds of the final score's count-up.
constexpr float kScoreCountSeconds = 0.5f;
/// Real seconds between the end of a game and its interstitial request.
constexpr float kInterstitialDelay = 0.1f;
}  // namespace

// --- showing -------------------------------------------------------------------------------------

void GameOverDlg::ShowDlg(DriboActivity& game) {
  GameOverDlg* dlg =
      Single<GameOverDlg>(ResDribo::Instance()->layGameOver, game.GetScene(), "layGameOver");
  if (dlg == nullptr) return;
  // Set before the show because OnShown reads it, and set at each show because the one instance is
  // reused.
  dlg->game = &game;
  dlg->ShowOnCurrent();
}

void GameOverDlg::RewardBadgeCheck() {
  GameOverDlg* dlg = Instance();
  if (dlg == nullptr || !dlg->Showing()) return;
  UIButton* revive = dlg->btnRevive.Get();
  // ShowBtnReplay hides the revive button on the final face, so its visibility tells whether the
  // offer is still open.
  if (revive == nullptr || !ExtendNode::IsVisible(*revive)) return;
  dlg->AdvertRewardBadgeCheck();
}

void GameOverDlg::OnShown() {
  BaseDlg::OnShown();
  // A countdown left from an earlier show would otherwise tick on beside the new one, both
  // lowering _time.
  StopCountdown();
  if (engine::Text* score = CommUtil::Part(lblScore, *this, "lblScore")) {
    ExtendUI::PlayAnimScore(*score, 0, PlayData::Instance().score, kScoreCountSeconds);
  }
  if (engine::Text* best = CommUtil::Part(lblMax, *this, "lblMax")) {
    best->SetText(std::to_string(StorageDribo::GetScoreBest()));
  }
  DriboActivity* owner = CommUtil::Part(game, *this, "game");
  if (owner == nullptr) return;
  if (owner->isRevived) {
    OnGameOver();
    return;
  }

  // The revive offer: a countdown on real time, so the frozen game clock does not hold it.
  ShowBtnReplay(false);
  AdvertRewardBadgeCheck();
  _time = kReviveTicks;
  engine::Text* best = CommUtil::Part(lblMax, *this, "lblMax");
  if (best == nullptr) return;
  // The sequence is tied to the label, not to the dialog, so the callback holds the dialog by Ref
  // and does nothing once it is gone.
  engine::Ref<GameOverDlg> self(this);
  Actions::sequence(*best)
      .AppendInterval(kTickSeconds)
      .AppendCallback([self] {
        GameOverDlg* dlg = self.Get();
        if (dlg == nullptr) return;
        // Tested before it is lowered: the first five ticks see 5, 4, 3, 2 and 1, and the sixth
        // sees 0 and ends the offer.
        if (dlg->_time <= 0) {
          dlg->StopCountdown();
          dlg->OnGameOver();
        }
        dlg->_time -= 1;
      })
      .SetLoops(engine::kLoopForever)
      .SetIndependentOfTimeScale(true);
}

void GameOverDlg::StopCountdown() {
  // The countdown is the one sequence tagged with the best label's key; an endless one is only
  // stopped, never completed.
  if (engine::Text* best = lblMax.Get()) ExtendNode::ClearActions(*best, true);
}

// Switches between two exclusive faces: true leaves replay visible, false leaves revive and
// cancel. Each button is looked up on its own, so a missing one does not keep the others from
// switching.
void GameOverDlg::ShowBtnReplay(bool show) {
  if (UIButton* replay = CommUtil::Part(btnReplay, *this, "btnReplay")) {
    ExtendNode::SetVisible(*replay, show);
  }
  if (UIButton* revive = CommUtil::Part(btnRevive, *this, "btnRevive")) {
    ExtendNode::SetVisible(*revive, !show);
  }
  if (UIButton* cancel = CommUtil::Part(btnCancel, *this, "btnCancel")) {
    ExtendNode::SetVisible(*cancel, !show);
  }
}

void GameOverDlg::AdvertRewardBadgeCheck() {
  KorvaBridge::AdvertRewardBadgeCheck(kRevivePortal, std::vector<std::string>{kRevivePortal});
}

// --- the end of a game ---------------------------------------------------------------------------

void GameOverDlg::OnGameOver() {
  StopCountdown();
  // Kept on the controller, so it outlasts this showing: if the dialog is shown again while the
  // flag is set, OnShown goes straight to the final face.
  if (DriboActivity* owner = CommUtil::Part(game, *this, "game")) owner->isRevived = true;
  ShowBtnReplay(true);
  // Comes before the upload, which reads the best score back from storage.
  StorageDribo::SetScoreBest(PlayData::Instance().score);
  KorvaBridge::SocialRankUpload("", StorageDribo::GetScoreBest());
  // The delayed call captures nothing of the dialog, so it can still run after the player has
  // dismissed it.
  GameApp::Instance()->PostDelayed(
      kInterstitialDelay, [] { KorvaBridge::AdvertInterstitialShow("GameOver"); }, true);
  KorvaBridge::AnalysisLvlEnd(-1, false);
}

void GameOverDlg::OnReviveOk() {
  // Dismissing first sends DlgDismiss out before the activity takes up the revived game.
  Dismiss();
  DriboActivity::Instance()->OnReviveOk();
}

bool GameOverDlg::OnBackPressed() {
  SoundMgr::SoundPlay2D(ResAssets::Instance()->sMenu, 1.0f, 1.0f);
  // Follows the close button's path, so the back key during the revive offer ends the game for
  // good and starts a new one at once.
  OnBtnClose();
  return true;
}

// --- buttons -------------------------------------------------------------------------------------

void GameOverDlg::OnBtnRevive() {
  // The countdown runs on real time and could run out behind the advertisement, ending a game that
  // is about to be revived.
  StopCountdown();
  KorvaBridge::AdvertRewardShow(kRevivePortal, kRevivePortal,
                                Callback<>(this, &GameOverDlg::OnReviveOk),
                                Callback<>(this, &GameOverDlg::OnBtnSkip));
}

// Also passed to the rewarded advertisement as its second callback, so it can run with the
// countdown already stopped.
void GameOverDlg::OnBtnSkip() {
  StopCountdown();
  OnGameOver();
}

void GameOverDlg::OnBtnReplay() {
  // The dialog goes before PlayStart, so the DlgDismiss listeners have run by the time the new
  // game begins.
  Dismiss();
  StopCountdown();
  if (DriboActivity* owner = CommUtil::Part(game, *this, "game")) owner->PlayStart();
}

void GameOverDlg::OnBtnClose() {
  DriboActivity* owner = CommUtil::Part(game, *this, "game");
  // While the offer is open the result has not been recorded yet, and that has to happen before
  // PlayStart begins another game. Once isRevived is set, OnGameOver has already run for this
  // showing, and a second call would upload and report the result twice.
  if (owner != nullptr && !owner->isRevived) OnGameOver();
  OnBtnReplay();
}

void GameOverDlg::OnBtnShare() {
  KorvaBridge::AppShare(ShareTitle(), ShareMessage(StorageDribo::GetScoreBest()));
}

void GameOverDlg::OnBtnStar() {
  KorvaBridge::AppStar();
}

void GameOverDlg::OnBtnRank() {
  KorvaBridge::SocialRankOpen("");
}

std::string GameOverDlg::ShareTitle() {
  return fmt::format("Join your Friends in {}!", engine::app_info::kDisplayName);
}

// The store link is joined on after formatting, so its characters are not read as format fields.
std::string GameOverDlg::ShareMessage(std::int32_t best) {
  return fmt::format("My best score is {0}! Can you beat me?\n", best) +
         std::string(engine::app_info::kStoreListingUrl);
}

bool GameOverDlg::OnMessage(std::string_view method, std::string_view /*argument*/) {
  // The names must match those the templates' buttons send, so a new or renamed handler needs its
  // entry changed here as well.
  static constexpr ButtonRoute<GameOverDlg> kButtons[] = {
      {"OnBtnRevive", &GameOverDlg::OnBtnRevive}, {"OnBtnSkip", &GameOverDlg::OnBtnSkip},
      {"OnBtnReplay", &GameOverDlg::OnBtnReplay}, {"OnBtnClose", &GameOverDlg::OnBtnClose},
      {"OnBtnShare", &GameOverDlg::OnBtnShare},   {"OnBtnStar", &GameOverDlg::OnBtnStar},
      {"OnBtnRank", &GameOverDlg::OnBtnRank},
  };
  return RouteButton(*this, method, kButtons);
}

}  // namespace dribo
