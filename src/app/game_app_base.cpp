/*
 * Moves work onto the frame loop. Posted tasks gather in a locked queue that LateUpdate empties,
 * while Update compares the screen size with the stored one and starts the adaptation routine on a
 * difference.
 */
#include "app/game_app_base.h"

#include "bridge/korva_bridge.h"
#include "engine/core/engine.h"
#include "ui/actions.h"
#include "ui/screen_adapter.h"
#include "ui/toast_util.h"

namespace dribo {

void GameAppBase::Post(Task runnable) {
  std::lock_guard<std::mutex> guard(_lock);
  _run.push_back(std::move(runnable));
}

void GameAppBase::PostDelayed(float delay, engine::InlineFunction<void()> run, bool update) {
  engine::Tween sequence = Actions::delay(*this, delay, std::move(run));
  if (update) sequence.SetIndependentOfTimeScale(true);
}

void GameAppBase::ExitGame() {
  ToastUtil::Cancel();
  KorvaBridge::AppGameExit();
}

engine::Routine GameAppBase::OnOrientationChange() {
  co_await engine::WaitFrame{};
  ScreenAdapter::AdaptAll(GetScene());
}

void GameAppBase::StoreResolution() {
  const engine::Screen& screen = GetEngine().GetScreen();
  resolution = {screen.Width(), screen.Height()};
}

void GameAppBase::Start() {
  StoreResolution();
}

void GameAppBase::Update() {
  const engine::Screen& screen = GetEngine().GetScreen();
  if (resolution.first == screen.Width() && resolution.second == screen.Height()) return;
  // Stored before the routine starts, so one size change starts one routine instead of another on
  // each following frame.
  StoreResolution();
  StartRoutine(OnOrientationChange());
}

void GameAppBase::LateUpdate() {
  {
    std::lock_guard<std::mutex> guard(_lock);
    // Clearing first hands _run an empty vector in the swap, and the two vectors keep trading
    // their buffers.
    _executed.clear();
    _executed.swap(_run);
  }
  // Outside the lock, so a task may post further tasks (they run next frame).
  for (Task& task : _executed) {
    // Caught per task, so a throwing one does not cost the rest of the batch their turn.
    try {
      task();
    } catch (const std::exception& e) {
      GetEngine().GetLog().Exception("{}", e.what());
    } catch (...) {
      GetEngine().GetLog().Exception("posted task failed");
    }
  }
}

}  // namespace dribo
