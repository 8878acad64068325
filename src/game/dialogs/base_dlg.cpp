#include "game/dialogs/base_dlg.h"

#include "app/activity.h"
#include "app/activity_stack.h"
#include "app/game_app.h"
#include "core/event_mgr.h"
#include "engine/core/assert.h"
#include "engine/core/engine.h"

namespace dribo {

void BaseDlg::OnShown() {
  UIDialog::OnShown();
  EventMgr::Broadcast(EventMgr::EventType::DlgShow);
}

void BaseDlg::Dismiss() {
  UIDialog::Dismiss();
  EventMgr::Broadcast(EventMgr::EventType::DlgDismiss);
}

void BaseDlg::ShowOnCurrent() {
  Show(ActivityStack::Instance()->current.Get());
}

void BaseDlg::ReportMissingTemplate(engine::Scene& scene, engine::Node* made,
                                    std::string_view layoutName) {
  // A copy without the dialog is of no use: it goes, so that nothing of it stays on screen.
  if (made != nullptr) GameApp::Destroy(*made);
  scene.GetEngine().GetLog().Error("dialog template {} is missing or carries no dialog",
                                   layoutName);
  ENGINE_ASSERT(false && "a dialog template named in the scene data is missing");
}

}  // namespace dribo
