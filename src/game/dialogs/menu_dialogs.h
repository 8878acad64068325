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
  /// The game controller, given at each show.
  engine::Ref<DriboActivity> game;

  /// Shows the pause menu for `game` on the current activity, making it from its template first.
  static void ShowDlg(DriboActivity& game);
  /// Dismisses the menu: play goes on.
  void OnBtnContinue();
  /// Dismisses the menu, reports the level end and starts a new game.
  void OnBtnRetry();
  /// Asks the host to open the leaderboard.
  void OnBtnRank();
  /// Runs the button handler named `method` (the templates' buttons call by name).
  bool OnMessage(std::string_view method, std::string_view argument) override;
};

class SettingDlg : public MonoSingleton<SettingDlg, SingletonPolicy::kFirstWins, BaseDlg> {
 public:
  /// The sound switch; its node also carries a ToggleImage.
  engine::Ref<UIButton> btnSound;

  /// Shows the settings on the current activity, making them from their template first.
  static void ShowDlg(DriboActivity& game);
  /// The dialog step, then the switch shows the stored sound volume.
  void OnShown() override;
  /// Flips the stored sound volume between full and none, then shows it.
  void OnBtnSound();
  /// Sets the switch's image and text ("Sound On", "Sound Off") and the sound manager's volume
  /// from the stored sound volume.
  void SetBtnSound();
  /// Asks the host to open the app's rating page.
  void OnBtnStar();
  /// Runs the button handler named `method` (the templates' buttons call by name).
  bool OnMessage(std::string_view method, std::string_view argument) override;
};

class FaqDlg : public MonoSingleton<FaqDlg, SingletonPolicy::kFirstWins, BaseDlg> {
 public:
  /// Shows the help on the current activity, making it from its template first.
  static void ShowDlg(DriboActivity& game);
  /// Runs the button handler named `method`; the help has only Dismiss.
  bool OnMessage(std::string_view method, std::string_view argument) override;
};

}  // namespace dribo
