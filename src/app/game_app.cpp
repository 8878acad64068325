#include "app/game_app.h"

#include <mutex>
#include <utility>

#include "audio/preference_base.h"
#include "bridge/korva_bridge.h"
#include "engine/core/engine.h"
#include "engine/tween/tween_library.h"

namespace dribo {

namespace {

// The application object as other threads reach it: set and cleared under the lock, so a thread
// that posts never meets one that is half gone.
std::mutex postingLock;
GameApp* posting = nullptr;  // guarded by postingLock

}  // namespace

GameApp::~GameApp() {
  {
    const std::lock_guard<std::mutex> hold(postingLock);
    if (posting == this) posting = nullptr;
  }
  if (Instance() == this) PreferenceBase::Bind(nullptr);
}

bool GameApp::PostFromAnyThread(Task task) {
  const std::lock_guard<std::mutex> hold(postingLock);
  if (posting == nullptr) return false;
  posting->Post(std::move(task));
  return true;
}

void GameApp::Awake() {
  Register();
  {
    const std::lock_guard<std::mutex> hold(postingLock);
    posting = this;
  }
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
