/*
 * Shows the running score and clock of a game and passes the taps of its two buttons on to the
 * activity. The score and play time live in PlayData: AddScore changes the score there and copies
 * it to a label, while Update polls the time and writes the clock label only when the whole second
 * differs from lastTime. OnCreate comes first, because both button handlers do nothing while the
 * activity reference is empty.
 */
#include "game/flow/dribo_table.h"

#include <string>

#include "game/dialogs/menu_dialogs.h"
#include "game/flow/dribo_activity.h"
#include "game/flow/play_data.h"
#include "game/flow/screen_helpers.h"
#include "ui/extend_node.h"

namespace dribo {

void DriboTable::OnCreate(DriboActivity& owner) {
  game = &owner;
}

void DriboTable::OnPlayStart() {
  ExtendNode::SetVisible(*this, false);
  lastTime = -1;
  // Adding nothing just rewrites the label from PlayData, so it reads "0" only when PlayData has
  // been reset before this call.
  AddScore(0);
}

void DriboTable::AddScore(std::int32_t delta) {
  PlayData& data = PlayData::Instance();
  data.score += delta;
  if (engine::Text* label = CommUtil::Part(lblScore, *this, "lblScore")) {
    label->SetText(std::to_string(data.score));
  }
}

void DriboTable::OnBtnPause() {
  DriboActivity* owner = game.Get();
  if (owner == nullptr || !owner->isPlaying) return;
  MenuDlg::ShowDlg(*owner);
}

void DriboTable::OnBtnExit() {
  DriboActivity* owner = game.Get();
  if (owner == nullptr || !owner->isPlaying) return;
  owner->HomeShow();
}

void DriboTable::Update() {
  // Whole seconds, the fraction dropped: the label changes once per second.
  const auto seconds = static_cast<std::int32_t>(PlayData::Instance().time);
  if (seconds == lastTime) return;
  lastTime = seconds;
  if (engine::Text* label = CommUtil::Part(lblTimer, *this, "lblTimer")) {
    label->SetText(CommUtil::TimerToMMSS(seconds));
  }
}

bool DriboTable::OnMessage(std::string_view method, std::string_view /*argument*/) {
  static constexpr ButtonRoute<DriboTable> kButtons[] = {
      {"OnBtnPause", &DriboTable::OnBtnPause},
      {"OnBtnExit", &DriboTable::OnBtnExit},
  };
  return RouteButton(*this, method, kButtons);
}

}  // namespace dribo
