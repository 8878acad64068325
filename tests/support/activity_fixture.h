// The real shell with test activities under its activity node, each with its own dialog host, and
// a way to make dialogs on them. Frames run at a fixed frame time.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/activity.h"
#include "app/activity_stack.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "scene/shell_scene.h"
#include "support/shell_fixture.h"
#include "ui/ui_dialog.h"

namespace dribo::testing {

/// An activity that writes its lifecycle steps into a trace.
class ProbeActivity : public Activity {
 public:
  std::vector<std::string>* trace = nullptr;
  /// When set, replaces the base back-key reaction.
  std::function<void()> onBack;
  /// When set, runs at every resume, before the base step.
  std::function<void()> onResume;

  void OnResume() override {
    Note("OnResume");
    if (onResume) onResume();
    Activity::OnResume();
  }
  void OnPause() override {
    Note("OnPause");
    Activity::OnPause();
  }
  void OnBackPressed(bool sound) override {
    Note("OnBackPressed");
    if (onBack) {
      onBack();
    } else {
      Activity::OnBackPressed(sound);
    }
  }
  const nlohmann::json* IntentForTest() const { return Intent(); }

 private:
  void Note(const char* step) {
    if (trace) trace->push_back(GetNode().Name() + "." + step);
  }
};

/// A dialog that counts the back keys it took and the coin changes it heard.
class ProbeDialog : public UIDialog {
 public:
  int backKeys = 0;
  int coinChanges = 0;
  int created = 0;
  int shown = 0;
  std::function<void()> onCoinChange;

  bool OnBackPressed() override {
    ++backKeys;
    return UIDialog::OnBackPressed();
  }
  void OnCoinChange() override {
    ++coinChanges;
    if (onCoinChange) onCoinChange();
  }
  void OnShown() override { ++shown; }

 protected:
  void OnCreate(IDialogMgr* mgr) override {
    ++created;
    UIDialog::OnCreate(mgr);
  }
};

class ActivityFixture : public ShellFixture {
 protected:
  ProbeActivity& AddActivity(const std::string& name) {
    engine::Node* node = engine.GetScene().CreateNode(name, shell.activities);
    scene::Stretch(*node);
    auto* activity = node->AddComponent<ProbeActivity>();
    activity->trace = &trace;
    engine::Node* host = node->CreateChild("Dialogs");
    scene::Stretch(*host);
    activity->DlgMgr = host;
    return *activity;
  }

  /// A dialog node of 400 x 300 canvas units; the first show wraps it in its root.
  ProbeDialog& MakeDialog(const std::string& name) {
    engine::Node* node = engine.GetScene().CreateNode(name);
    node->AddComponent<engine::RectTransform>()->sizeDelta = {400.0f, 300.0f};
    return *node->AddComponent<ProbeDialog>();
  }

  void PressBack() {
    engine.Get<engine::Input>().PushBackKeyReleased();
    engine.Frame(kShellFrame);
  }

  ActivityStack& Stack() { return *ActivityStack::Instance(); }

  std::vector<std::string> trace;
};

}  // namespace dribo::testing
