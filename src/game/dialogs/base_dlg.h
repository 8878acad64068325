// BaseDlg: the base of the game's dialogs. Every show and dismiss is announced on the event bus
// (DlgShow, DlgDismiss), so the game controller freezes play while any dialog is up. It also makes
// each dialog's one instance from its template and shows it on the current activity.
#pragma once

#include <string_view>

#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "ui/ui_dialog.h"

namespace dribo {

class BaseDlg : public UIDialog {
 public:
  /// The dialog step, then DlgShow (Showing is already true for the listeners).
  void OnShown() override;
  /// The dialog's dismiss, then DlgDismiss (Showing is already false for the listeners).
  void Dismiss() override;

 protected:
  /// The one instance of a dialog type: D::Instance() when it is made, otherwise a copy of
  /// `layout` made in `scene`, whose D registers itself as it awakes. nullptr, with an error line,
  /// when the template is missing or carries no D.
  template <class D>
  static D* Single(const engine::Ref<engine::Node>& layout, engine::Scene& scene,
                   std::string_view layoutName) {
    if (D* made = D::Instance()) return made;
    const engine::Node* original = layout.Get();
    engine::Node* copy = original != nullptr ? scene.Instantiate(*original) : nullptr;
    D* dialog = copy != nullptr ? copy->GetComponent<D>() : nullptr;
    if (dialog == nullptr) ReportMissingTemplate(scene, copy, layoutName);
    return dialog;
  }

  /// Shows the dialog on the current activity.
  void ShowOnCurrent();

 private:
  static void ReportMissingTemplate(engine::Scene& scene, engine::Node* made,
                                    std::string_view layoutName);
};

}  // namespace dribo
