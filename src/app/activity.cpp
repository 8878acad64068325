/*
 * Translates engine callbacks into the lifecycle of one screen. Start runs OnCreate and OnResume
 * once; after that, enabling and disabling lead to OnResume and OnPause. Creating, resuming and
 * finishing report to the shared ActivityStack, and the first two also make this activity its
 * current one. The back key goes to showing dialogs under DlgMgr first and reaches the activity's
 * own handler only when none of them takes it.
 */
#include "app/activity.h"

#include <nlohmann/json.hpp>

#include "app/activity_stack.h"
#include "app/game_app.h"
#include "audio/sound_mgr.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "ui/extend_node.h"
#include "ui/res_assets.h"
#include "ui/ui_dialog.h"

namespace dribo {

Activity::Activity() = default;
Activity::~Activity() = default;

// The intent is cloned, so the two activities never share one. created_ and finishing_ are not in
// the list, so a copy does not take over how far the original has got.
Activity::Activity(const Activity& other)
    : engine::Component(other),
      DlgMgr(other.DlgMgr),
      anim_enter(other.anim_enter),
      anim_exit(other.anim_exit),
      intent_(other.intent_ ? std::make_unique<nlohmann::json>(*other.intent_) : nullptr) {}

const nlohmann::json* Activity::Intent() const {
  return intent_.get();
}

// --- engine steps --------------------------------------------------------------------------------

void Activity::Start() {
  if (created_) return;
  created_ = true;
  OnCreate();
  OnResume();
}

void Activity::OnEnable() {
  // Does nothing before Start has run, so the first resume comes from Start, after OnCreate, and
  // is not doubled.
  if (created_) OnResume();
}

void Activity::OnDisable() {
  if (created_) OnPause();
}

void Activity::Update() {
  if (GetEngine().Get<engine::Input>().BackKeyReleased()) CatchBackPressed();
}

void Activity::OnApplicationFocus(bool focused) {
  if (focused) {
    OnAppFocus();
  } else {
    OnAppUnFocus();
  }
}

void Activity::OnApplicationPause(bool paused) {
  if (paused) {
    OnAppPause();
  } else {
    OnAppResume();
  }
}

// --- lifecycle -----------------------------------------------------------------------------------

void Activity::OnCreate() {
  ActivityStack& stack = *ActivityStack::Instance();
  stack.current = this;
  stack.OnActivityCreate(*this);
}

void Activity::OnResume() {
  GetNode().SetActive(true);
  ActivityStack& stack = *ActivityStack::Instance();
  stack.current = this;
  stack.OnActivityResume(*this);
}

void Activity::OnPause() {
  GetNode().SetActive(false);
}

void Activity::Finish() {
  finishing_ = true;
  // Runs while the node is still attached; Destroy() below detaches it.
  if (anim_exit) anim_exit(*this);
  ActivityStack& stack = *ActivityStack::Instance();
  stack.OnActivityFinish(*this);
  GameApp::Destroy(GetNode());  // detaches at once, destroys at the end of the frame
  stack.OnActivityDestroy(*this);
}

void Activity::StartActivity(const nlohmann::json& intent, Activity& to) {
  // Set before the node is attached, so that hooks run from then on can already read Intent().
  to.intent_ = std::make_unique<nlohmann::json>(intent);
  ExtendNode::AddActor(*GameApp::Instance()->activity, to.GetNode(), false);
  if (to.anim_enter) to.anim_enter(to);
}

void Activity::SetAnimation(Animation enter, Animation exit) {
  anim_enter = std::move(enter);
  anim_exit = std::move(exit);
}

// --- dialogs and keys ----------------------------------------------------------------------------

void Activity::AddDlg(UIDialog& dlg) {
  ExtendNode::AddActor(*DlgMgr, *dlg.Root(), false);
}

namespace {
/// The dialog on the first child of a dialog root, or nullptr for a root without one.
UIDialog* DialogOfRoot(const engine::Node& root) {
  if (root.ChildCount() == 0) return nullptr;
  return root.Child(0)->GetComponent<UIDialog>();
}
}  // namespace

void Activity::CatchBackPressed() {
  if (engine::Node* host = DlgMgr.Get()) {
    // Last child first: with three dialogs, child 2 is asked, then 1, then 0. A dialog that is
    // hidden or returns false passes the key on; the first to return true ends the search.
    for (int i = host->ChildCount() - 1; i >= 0; --i) {
      UIDialog* dialog = DialogOfRoot(*host->Child(i));
      if (dialog != nullptr && dialog->Showing() && dialog->OnBackPressed()) return;
    }
  }
  OnBackPressed(true);
}

void Activity::OnBackPressed(bool /*sound*/) {
  SoundMgr::SoundPlay2D(ResAssets::Instance()->sMenu, 1.0f, 1.0f);
  Finish();
}

void Activity::OnCoinChange() {
  engine::Node* host = DlgMgr.Get();
  if (host == nullptr) return;
  // One try surrounds the whole loop: an exception from a dialog is logged and goes no further,
  // and the dialogs after it are not told of this change.
  try {
    for (int i = 0; i < host->ChildCount(); ++i) {
      engine::Node& root = *host->Child(i);
      if (!root.ActiveSelf()) continue;
      if (UIDialog* dialog = DialogOfRoot(root)) dialog->OnCoinChange();
    }
  } catch (const std::exception& failure) {
    GetEngine().GetLog().Error("{}", failure.what());
  }
}

}  // namespace dribo
