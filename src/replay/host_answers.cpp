/*
 * Collects answers under a lock and, after each input poll, sends them to the bridge node in the
 * order they were queued.
 */
#include "replay/host_answers.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "scene/scene_names.h"

namespace dribo::replay {

HostAnswers::HostAnswers(engine::Engine& engine) : engine_(engine) {
  engine_.Get<engine::Input>().AddListener(this);
}

HostAnswers::~HostAnswers() {
  if (auto* input = engine_.Find<engine::Input>()) input->RemoveListener(this);
}

void HostAnswers::Post(std::string_view method, std::string_view argument) {
  const std::lock_guard<std::mutex> hold(lock_);
  if (recorded_) return;
  pending_.push_back({std::string(method), std::string(argument)});
}

void HostAnswers::Replayed(const Answer& answer) {
  const std::lock_guard<std::mutex> hold(lock_);
  pending_.push_back(answer);
}

void HostAnswers::AfterPoll(engine::Input&) {
  delivered_.clear();
  {
    // Only the swap is locked: a Post() made while the answers are being sent would otherwise lock
    // the same mutex twice. Such an answer waits for the next poll.
    const std::lock_guard<std::mutex> hold(lock_);
    delivered_.swap(pending_);
  }
  for (const Answer& answer : delivered_) {
    engine_.GetScene().SendMessage(scene::kBridgeNode, answer.method, answer.argument);
  }
}

}  // namespace dribo::replay
