/*
 * Brings up the services the game relies on in two steps: waking binds the preferences store, and
 * starting sizes the tween library and then initialises the host SDK.
 */
#include "app/game_app.h"

#include "audio/preference_base.h"
#include "bridge/korva_bridge.h"
#include "engine/core/engine.h"
#include "engine/tween/tween_library.h"

namespace dribo {

GameApp::~GameApp() {
  // A newer application object may have bound its own engine already, so only the one in use may
  // unbind the store.
  if (Instance() == this) PreferenceBase::Bind(nullptr);
}

void GameApp::Awake() {
  Register();
  PreferenceBase::Bind(&GetEngine());
  GetEngine().GetScreen().SetSleepTimeout(engine::Screen::kNeverSleep);
}

void GameApp::Start() {
  GameAppBase::Start();
  GetEngine().Get<engine::TweenLibrary>().SetCapacity(kTweenCapacity, kSequenceCapacity);
  KorvaBridge::InitSdk();
}

void GameApp::OnApplicationFocus(bool focused) {
  GetEngine().GetLog().Info("OnApplicationFocus {}", focused ? "True" : "False");
}

void GameApp::Destroy(engine::Node& node) {
  node.SetParent(nullptr, true);
  node.GetScene().Destroy(node);
}

void GameApp::Destroy(engine::Component& component) {
  Destroy(component.GetNode());
}

}  // namespace dribo
