// The pause menu (continue, retry, leaderboard), the settings dialog (one sound switch and rate)
// and the help dialog. Each keeps one instance, made from its template at the first show.
#pragma once

#include "engine/core/ref.h"
#include "game/dialogs/base_dlg.h"

namespace dribo {

class DriboActivity;
class UIButton;

class MenuDlg : public BaseDlg {
 public:
  ~MenuDlg() override;
  engine::Ref<DriboActivity> game;

  static void ShowDlg(DriboActivity& game);
  static MenuDlg* Instance() { return _dlg; }
  void OnBtnContinue();
  void OnBtnRetry();
  void OnBtnRank();
  bool OnMessage(std::string_view method, std::string_view argument) override;

 private:
  static MenuDlg* _dlg;
};

class SettingDlg : public BaseDlg {
 public:
  ~SettingDlg() override;
  /// The sound switch; its node also carries a ToggleImage.
  engine::Ref<UIButton> btnSound;

  static void ShowDlg(DriboActivity& game);
  static SettingDlg* Instance() { return _dlg; }
  void OnShown() override;
  void OnBtnSound();
  void SetBtnSound();
  void OnBtnStar();
  bool OnMessage(std::string_view method, std::string_view argument) override;

 private:
  static SettingDlg* _dlg;
};

class FaqDlg : public BaseDlg {
 public:
  ~FaqDlg() override;
  static void ShowDlg(DriboActivity& game);
  static FaqDlg* Instance() { return _dlg; }
  bool OnMessage(std::string_view method, std::string_view argument) override;

 private:
  static FaqDlg* _dlg;
};

}  // namespace dribo
