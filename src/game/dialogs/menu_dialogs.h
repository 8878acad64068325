// The pause menu (continue, retry, leaderboard), the settings dialog (one sound switch and rate)
// and the help dialog. Each keeps one instance, made from its template at the first show.
#pragma once

#include "core/mono_singleton.h"
#include "engine/core/ref.h"
#include "game/dialogs/base_dlg.h"

namespace dribo {

class DriboActivity;
class UIButton;

class MenuDlg : public MonoSingleton<MenuDlg, SingletonPolicy::kFirstWins, BaseDlg> {
 public:
  engine::Ref<DriboActivity> game;

  static void ShowDlg(DriboActivity& game);
  void OnBtnContinue();
  void OnBtnRetry();
  void OnBtnRank();
  bool OnMessage(std::string_view method, std::string_view argument) override;
};

class SettingDlg : public MonoSingleton<SettingDlg, SingletonPolicy::kFirstWins, BaseDlg> {
 public:
  /// The sound switch; its node also carries a ToggleImage.
  engine::Ref<UIButton> btnSound;

  static void ShowDlg(DriboActivity& game);
  void OnShown() override;
  void OnBtnSound();
  void SetBtnSound();
  void OnBtnStar();
  bool OnMessage(std::string_view method, std::string_view argument) override;
};

class FaqDlg : public MonoSingleton<FaqDlg, SingletonPolicy::kFirstWins, BaseDlg> {
 public:
  static void ShowDlg(DriboActivity& game);
  bool OnMessage(std::string_view method, std::string_view argument) override;
};

}  // namespace dribo
