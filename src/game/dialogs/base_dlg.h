// BaseDlg: the base of the game's dialogs. Every show and dismiss is announced on the event bus
// (DlgShow, DlgDismiss), so the game controller freezes play while any dialog is up.
#pragma once

#include "ui/ui_dialog.h"

namespace dribo {

class BaseDlg : public UIDialog {
 public:
  void OnShown() override;
  void Dismiss() override;
};

}  // namespace dribo
