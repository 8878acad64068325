/*
 * Shows the home screen at each game start, stopping the clock through a TimePause broadcast that
 * DriboActivity handles. Button presses arrive in OnMessage by name and are routed to handlers
 * that open a dialog for the activity kept by OnCreate, or the host's leaderboard.
 */
#include "game/flow/dribo_home.h"

#include <string>

#include "audio/storage_dribo.h"
#include "bridge/korva_bridge.h"
#include "core/event_mgr.h"
#include "game/dialogs/menu_dialogs.h"
#include "game/flow/dribo_activity.h"
#include "game/flow/screen_helpers.h"
#include "ui/extend_node.h"
#include "ui/ui_button.h"

namespace dribo {

void DriboHome::OnCreate(DriboActivity& owner) {
  game = &owner;
}

void DriboHome::OnPlayStart() {
  ExtendNode::SetVisible(*this, true);
  EventMgr::Broadcast(EventMgr::EventType::TimePause);
}

void DriboHome::OnBtnSet() {
  // With no live owner the press does nothing.
  if (DriboActivity* owner = game.Get()) SettingDlg::ShowDlg(*owner);
}

void DriboHome::OnBtnRank() {
  KorvaBridge::SocialRankOpen("");
}

void DriboHome::OnBtnFaq() {
  if (DriboActivity* owner = game.Get()) FaqDlg::ShowDlg(*owner);
}

void DriboHome::OnEnable() {
  if (UIButton* rank = CommUtil::Part(btnRank, *this, "btnRank")) {
    rank->SetText(std::to_string(StorageDribo::GetScoreBest()));
  }
}

bool DriboHome::OnMessage(std::string_view method, std::string_view /*argument*/) {
  // A handler that templates call by name needs its row here.
  static constexpr ButtonRoute<DriboHome> kButtons[] = {
      {"OnBtnSet", &DriboHome::OnBtnSet},
      {"OnBtnRank", &DriboHome::OnBtnRank},
      {"OnBtnFaq", &DriboHome::OnBtnFaq},
  };
  return RouteButton(*this, method, kButtons);
}

}  // namespace dribo
