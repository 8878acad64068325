/*
 * Takes a dialog through show, dismiss and delayed destruction. Show settles the host, builds the
 * root once, registers with the host and only then raises both nodes and starts the tweens. Those
 * tweens are tagged with the dialog component, so a replayed enter animation or the component's
 * destruction ends them.
 */
#include "ui/ui_dialog.h"

#include "app/activity.h"
#include "app/activity_stack.h"
#include "app/game_app.h"
#include "audio/sound_mgr.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "ui/actions.h"
#include "ui/dialog_mgr.h"
#include "ui/extend_node.h"
#include "ui/res_assets.h"
#include "ui/ui_button.h"

namespace dribo {

namespace {
constexpr float kGrayDelaySeconds = 0.1f;
constexpr float kGrayFadeSeconds = 0.2f;
// Longer than the 0.2 s fade-out, so a dialog with autoDestroy finishes fading before its root is
// destroyed.
constexpr float kDestroyDelaySeconds = 0.35f;
}  // namespace

// Copies the settings only. Host, root, background, animation and flags start fresh, so a copy of
// a shown dialog builds its own root at its first Show.
UIDialog::UIDialog(const UIDialog& other)
    : engine::Component(other),
      targetGrayAlpha(other.targetGrayAlpha),
      CanceledOnTouchOutside(other.CanceledOnTouchOutside),
      ShowGrayBG(other.ShowGrayBG),
      autoDestroy(other.autoDestroy),
      showAnim(other.showAnim) {}

UIDialog::~UIDialog() = default;

IDialogMgr* UIDialog::DlgMgr() const {
  // A non-null id that no longer resolves means the host component was destroyed, so dlgMgr_
  // dangles. With a null id the host is no component, or none is set, and the raw pointer is
  // returned unchecked.
  if (!dlgMgrComponent_.Id().IsNull() && !dlgMgrComponent_) {
    return nullptr;
  }
  return dlgMgr_;
}

void UIDialog::SetDlgMgr(IDialogMgr* mgr) {
  dlgMgr_ = mgr;
  dlgMgrComponent_ = dynamic_cast<engine::Component*>(mgr);
}

void UIDialog::Show(IDialogMgr* mgr) {
  if (mgr != nullptr) {
    SetDlgMgr(mgr);
  } else if (DlgMgr() == nullptr) {
    SetDlgMgr(ActivityStack::Instance()->current.Get());
  }
  showing_ = true;

  if (!root_) {
    engine::Node* root = GetScene().Instantiate(*ResAssets::Instance()->layDialog);
    root_ = root;
    _grayBg = root->GetComponent<engine::Image>();
    if (_grayBg) _grayBg->SetColor(ShowGrayBG ? GrayColor : TransparentColor);
    root->SetName(GetNode().Name());
    ExtendNode::AddActor(*root, GetNode(), false);
    if (auto* button = root->GetComponent<UIButton>()) {
      button->onClick.AddListener([self = engine::Ref<UIDialog>(this)] {
        if (self) self->OnTouchUp();
      });
    }
    anim_ = std::make_unique<Transaction>(*this, TransactionMode::DialogClassic);
  }

  IDialogMgr* host = DlgMgr();
  // Comes before the sibling calls below, which need the root to have a parent.
  host->AddDlg(*this);
  if (!inited_) OnCreate(mgr);

  engine::Node& root = *root_;
  GetNode().SetActive(true);
  root.SetActive(true);
  GetNode().SetSiblingIndex(GetNode().Parent()->ChildCount() - 1);
  root.SetSiblingIndex(root.Parent()->ChildCount() - 1);

  OnShown();
  // Has to run before the background fade is queued, because PlayEnter clears every tween tagged
  // with this dialog. It also ends a fade-out left by Dismiss without its callback, which would
  // switch the root off again.
  if (showAnim && anim_) anim_->PlayEnter();
  if (_grayBg) _grayBg->SetAlpha(0.0f);
  if (ShowGrayBG && _grayBg) {
    Actions::sequence(*this)
        .AppendInterval(kGrayDelaySeconds)
        .Append(Actions::alpha(*_grayBg, targetGrayAlpha, kGrayFadeSeconds))
        .SetIndependentOfTimeScale(true);
  }
}

void UIDialog::OnCreate(IDialogMgr* /*dlgMgr*/) {
  // An override that skips the base leaves this false, and OnCreate then runs again at every Show.
  inited_ = true;
}

void UIDialog::Dismiss() {
  showing_ = false;
  GetNode().SetActive(false);
  engine::Node* root = root_.Get();
  if (ShowGrayBG && _grayBg) {
    engine::Ref<engine::Node> rootRef = root;
    Actions::sequence(*this)
        .Append(Actions::alpha(*_grayBg, 0.0f, kGrayFadeSeconds))
        .AppendCallback([rootRef] {
          if (rootRef) rootRef->SetActive(false);
        })
        .SetIndependentOfTimeScale(true);
  } else if (root != nullptr) {
    root->SetActive(false);
  }
  if (autoDestroy) Destroy();
}

bool UIDialog::OnBackPressed() {
  SoundMgr::SoundPlay2D(ResAssets::Instance()->sMenu, 1.0f, 1.0f);
  Dismiss();
  return true;
}

void UIDialog::Destroy() {
  engine::Ref<engine::Node> rootRef = root_;
  Actions::delay(*this, kDestroyDelaySeconds, [rootRef] {
    engine::Node* root = rootRef.Get();
    if (root == nullptr) return;
    GameApp::Destroy(*root);  // detaches at once, destroys at the end of the frame
  }).SetIndependentOfTimeScale(true);
}

void UIDialog::OnTouchUp() {
  if (CanceledOnTouchOutside) Dismiss();
}

void UIDialog::OnDestroy() {
  OnDestroyed();
}

void UIDialog::OnDestroyed() {
  ExtendNode::ClearActions(*this, true);
}

}  // namespace dribo
