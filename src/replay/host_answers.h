// HostAnswers: the one way a host's answers (advertisement outcomes and the like) reach the game.
// A host posts them from any thread; they are delivered to the bridge's node at one fixed point of
// the next frame, right after its input step, so a recording can say in which frame each arrived
// and a replay can deliver it there again. While a replay plays, the live host's answers are
// dropped and the recorded ones delivered instead.
// Needs the engine's Input (its listener) and the scene's bridge node.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/extension.h"
#include "engine/input/input.h"
#include "replay/replay_format.h"

namespace dribo::replay {

class HostAnswers final : public engine::EngineExtension, public engine::Input::Listener {
 public:
  explicit HostAnswers(engine::Engine& engine);
  ~HostAnswers() override;

  /// Queues `method` with `argument` for the bridge; any thread. Dropped while a replay plays.
  void Post(std::string_view method, std::string_view argument);
  /// From now on only Replayed() answers are delivered.
  void UseRecorded() { recorded_ = true; }
  /// Queues a recorded answer for the next delivery (main thread).
  void Replayed(const Answer& answer);
  /// The answers delivered in this frame, in order.
  const std::vector<Answer>& Delivered() const { return delivered_; }

  void AfterPoll(engine::Input& input) override;

 private:
  engine::Engine& engine_;
  std::mutex lock_;
  std::vector<Answer> pending_;
  std::vector<Answer> delivered_;
  bool recorded_ = false;
};

}  // namespace dribo::replay
