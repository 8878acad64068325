// IDialogMgr: a host for dialogs. Showing a dialog attaches its root node under the host's dialog
// node; activities are the hosts of this game.
#pragma once

namespace dribo {

class UIDialog;

class IDialogMgr {
 public:
  virtual ~IDialogMgr() = default;
  /// Attaches the root node of `dlg` as the last child of the host's dialog node.
  virtual void AddDlg(UIDialog& dlg) = 0;
};

}  // namespace dribo
