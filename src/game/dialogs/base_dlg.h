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
  /// The one instance of a dialog type: `instance` when it is made, otherwise a copy of `layout`
  /// made in `scene` and kept in `instance`. nullptr, with an error line, when the template is
  /// missing or carries no D.
  template <class D>
  static D* Single(D*& instance, const engine::Ref<engine::Node>& layout, engine::Scene& scene,
                   std::string_view layoutName) {
    if (instance != nullptr) return instance;
    const engine::Node* original = layout.Get();
    engine::Node* made = original != nullptr ? scene.Instantiate(*original) : nullptr;
    instance = made != nullptr ? made->GetComponent<D>() : nullptr;
    if (instance == nullptr) ReportMissingTemplate(scene, made, layoutName);
    return instance;
  }

  /// Shows the dialog on the current activity.
  void ShowOnCurrent();

 private:
  static void ReportMissingTemplate(engine::Scene& scene, engine::Node* made,
                                    std::string_view layoutName);
};

}  // namespace dribo
