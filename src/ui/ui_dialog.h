// UIDialog: the base of every dialog. The first show wraps the dialog's node in a full-screen root
// made from the dialog-layer template (a dim background image and a button catching taps beside the
// dialog); every show attaches the root on top of a host's dialog node, pops the dialog in and
// fades the background in. Dismiss hides the dialog at once and fades the background out; root and
// dialog stay for the next show. Everything runs on real time, so dialogs animate while play is
// frozen. Needs: the activity stack (default host), the resource registry (template, menu sound)
// and the sound manager.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "ui/transaction.h"

namespace engine {
class Image;
}

namespace dribo {

class IDialogMgr;

class UIDialog : public engine::Component {
 public:
  static constexpr engine::Color GrayColor{0.0f, 0.0f, 0.0f, 0.5f};
  static constexpr engine::Color TransparentColor{0.0f, 0.0f, 0.0f, 0.0f};

  UIDialog() = default;
  UIDialog(const UIDialog& other);
  ~UIDialog() override;

  /// The alpha the dark background fades in to; templates may set another.
  float targetGrayAlpha = 0.75f;

  /// The host the dialog was last shown on; nullptr before the first show or once that host (a
  /// component) is destroyed.
  IDialogMgr* DlgMgr() const;
  /// True from the start of Show to the start of Dismiss.
  bool Showing() const { return showing_; }
  /// The root made at the first show, or nullptr before it.
  engine::Node* Root() const { return root_.Get(); }
  /// The enter animation, made at the first show.
  Transaction* Anim() const { return anim_.get(); }

  /// Shows the dialog on `mgr`, or on the last host, or on the current activity.
  virtual void Show(IDialogMgr* mgr);
  /// Called at every show, once the dialog is visible and on top, before the animations start.
  virtual void OnShown() {}
  /// Told by the host when the player's coins changed.
  virtual void OnCoinChange() {}
  /// Hides the dialog; overrides call the base first.
  virtual void Dismiss();
  /// Plays the menu sound, dismisses and returns true: the key is consumed.
  virtual bool OnBackPressed();

  /// Destroys root and dialog 0.35 s (real time) from now.
  void Destroy();
  void SetTransaction(std::unique_ptr<Transaction> anim) { anim_ = std::move(anim); }

  void OnDestroy() override;

 protected:
  /// Called once, at the first show, after the root is attached; the base marks the dialog made.
  virtual void OnCreate(IDialogMgr* dlgMgr);
  /// Called when the dialog component is destroyed; the base completes its tweens.
  virtual void OnDestroyed();

  bool CanceledOnTouchOutside = false;
  bool ShowGrayBG = true;
  bool autoDestroy = false;
  bool showAnim = true;
  engine::Ref<engine::Image> _grayBg;

 private:
  void OnTouchUp();

  void SetDlgMgr(IDialogMgr* mgr);

  IDialogMgr* dlgMgr_ = nullptr;
  engine::Ref<engine::Component> dlgMgrComponent_;  // guards dlgMgr_ when the host is a component
  bool showing_ = false;
  engine::Ref<engine::Node> root_;
  std::unique_ptr<Transaction> anim_;
  bool inited_ = false;
};

}  // namespace dribo
