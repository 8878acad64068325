// Activity: a screen controller. It has a lifecycle (create, resume, pause, finish) kept in step
// with its node's active flag, an optional intent handed over by whoever started it, optional enter
// and exit animations, and a dialog host under which the roots of its dialogs are attached. The
// back key goes to the showing dialogs from the topmost down, then to the activity. Needs: the
// activity stack, the application object (for attaching and destroying) and the input.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "ui/dialog_mgr.h"

namespace dribo {

class Activity : public engine::Component, public IDialogMgr {
 public:
  /// An enter or exit animation: builds and starts the tween on the activity when it is played.
  using Animation = std::function<engine::Tween(Activity&)>;

  Activity();
  ~Activity() override;
  Activity(const Activity& other);

  /// The dialog host: the node under which this activity's dialog roots are attached. Scene data.
  engine::Ref<engine::Node> DlgMgr;

  /// True from the start of Finish; a finishing activity is never paused by the stack.
  bool Finishing() const { return finishing_; }

  void AddDlg(UIDialog& dlg) override;
  virtual void OnResume();
  virtual void OnPause();
  virtual void Finish();
  /// Offers the back key to the showing dialogs, topmost first, then to the activity.
  virtual void CatchBackPressed();
  /// Plays the menu sound and finishes the activity (`sound` is not consulted here).
  virtual void OnBackPressed(bool sound = true);
  virtual engine::Node* GetDlgMgr() { return DlgMgr.Get(); }
  /// Tells the visible dialogs that the player's coins changed; the first failure ends the walk.
  virtual void OnCoinChange();
  virtual Activity& GetActivity() { return *this; }

  /// Hands `intent` to `to`, attaches it under the application object's activity node and plays
  /// its enter animation; the engine then creates and resumes it.
  void StartActivity(const nlohmann::json& intent, Activity& to);
  void SetAnimation(Animation enter, Animation exit);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;

 protected:
  /// Makes this activity current and enters it on the stack; subclasses call the base first.
  virtual void OnCreate();
  virtual void OnAppPause() {}
  virtual void OnAppResume() {}
  virtual void OnAppFocus() {}
  virtual void OnAppUnFocus() {}

  /// The data handed over by StartActivity; absent for an activity placed in the scene.
  const nlohmann::json* Intent() const;

  Animation anim_enter;
  Animation anim_exit;

 private:
  bool finishing_ = false;
  bool created_ = false;
  std::unique_ptr<nlohmann::json> intent_;  // null: absent
};

}  // namespace dribo
