/*
 * Opens the pause, settings and help dialogs and runs their buttons. Each ShowDlg gets its one
 * instance from Single and does nothing more when that is null. A button press arrives in
 * OnMessage as a method name, which a constant table maps to a handler. The pause menu acts on the
 * controller stored at its latest show, while the settings read the stored volume again at each
 * refresh.
 */
#include "game/dialogs/menu_dialogs.h"

#include "audio/preference_util.h"
#include "audio/sound_mgr.h"
#include "bridge/korva_bridge.h"
#include "game/flow/dribo_activity.h"
#include "game/flow/res_dribo.h"
#include "game/flow/screen_helpers.h"
#include "ui/ui_button.h"
#include "ui/widgets.h"

namespace dribo {

// --- pause menu ----------------------------------------------------------------------------------

void MenuDlg::ShowDlg(DriboActivity& game) {
  MenuDlg* dlg = Single<MenuDlg>(ResDribo::Instance()->layMenu, game.GetScene(), "layMenu");
  if (dlg == nullptr) return;
  // Stored before the dialog appears, because OnBtnRetry starts the new game through it.
  dlg->game = &game;
  dlg->ShowOnCurrent();
}

void MenuDlg::OnBtnContinue() {
  Dismiss();
}

void MenuDlg::OnBtnRetry() {
  Dismiss();
  // The level end is reported before PlayStart begins the next game. Without a controller the menu
  // still closes and the report still goes out; only the new start is skipped.
  KorvaBridge::AnalysisLvlEnd(-1, false);
  if (DriboActivity* owner = CommUtil::Part(game, *this, "game")) owner->PlayStart();
}

void MenuDlg::OnBtnRank() {
  KorvaBridge::SocialRankOpen("");
}

bool MenuDlg::OnMessage(std::string_view method, std::string_view /*argument*/) {
  static constexpr ButtonRoute<MenuDlg> kButtons[] = {
      {"OnBtnContinue", &MenuDlg::OnBtnContinue},
      {"OnBtnRetry", &MenuDlg::OnBtnRetry},
      {"OnBtnRank", &MenuDlg::OnBtnRank},
  };
  return RouteButton(*this, method, kButtons);
}

// --- settings ------------------------------------------------------------------------------------

namespace {
/// Whether a stored sound volume counts as off.
bool SoundOff(float volume) {
  // The comparison is strict, so a volume of exactly kMuteBelow still counts as on.
  return volume < PreferenceUtil::kMuteBelow;
}
}  // namespace

void SettingDlg::ShowDlg(DriboActivity& game) {
  SettingDlg* dlg =
      Single<SettingDlg>(ResDribo::Instance()->laySetting, game.GetScene(), "laySetting");
  if (dlg != nullptr) dlg->ShowOnCurrent();
}

void SettingDlg::OnShown() {
  BaseDlg::OnShown();
  SetBtnSound();
}

void SettingDlg::OnBtnSound() {
  // The switch writes only full volume or none, whatever was stored before.
  PreferenceUtil::SetSoundVol(SoundOff(PreferenceUtil::GetSoundVol(1.0f)) ? 1.0f : 0.0f);
  // Must follow the write: SetBtnSound reads the volume back from the preferences and would
  // otherwise show the old state.
  SetBtnSound();
}

void SettingDlg::SetBtnSound() {
  const float volume = PreferenceUtil::GetSoundVol(1.0f);
  const bool off = SoundOff(volume);
  UIButton* sound = CommUtil::Part(btnSound, *this, "btnSound");
  if (sound == nullptr) return;
  if (ToggleImage* toggle = sound->GetNode().GetComponent<ToggleImage>()) {
    toggle->SetOpen(!off);
  } else {
    // A missing ToggleImage costs only the picture; the volume and the caption below are still
    // set.
    CommUtil::ReportMissingPart(*this, "the ToggleImage of btnSound");
  }
  // Passes on the stored volume rather than the on/off state, so a level between none and full
  // stays in force until the switch is pressed.
  SoundMgr::SetSoundVol(volume);
  sound->SetText(off ? "Sound Off" : "Sound On");
}

void SettingDlg::OnBtnStar() {
  KorvaBridge::AppStar();
}

bool SettingDlg::OnMessage(std::string_view method, std::string_view /*argument*/) {
  static constexpr ButtonRoute<SettingDlg> kButtons[] = {
      {"OnBtnSound", &SettingDlg::OnBtnSound},
      {"OnBtnStar", &SettingDlg::OnBtnStar},
      {"Dismiss", &SettingDlg::Dismiss},
  };
  return RouteButton(*this, method, kButtons);
}

// --- help ----------------------------------------------------------------------------------------

void FaqDlg::ShowDlg(DriboActivity& game) {
  FaqDlg* dlg = Single<FaqDlg>(ResDribo::Instance()->layFaq, game.GetScene(), "layFaq");
  if (dlg != nullptr) dlg->ShowOnCurrent();
}

bool FaqDlg::OnMessage(std::string_view method, std::string_view /*argument*/) {
  static constexpr ButtonRoute<FaqDlg> kButtons[] = {
      {"Dismiss", &FaqDlg::Dismiss},
  };
  return RouteButton(*this, method, kButtons);
}

}  // namespace dribo
