// RoundWatch: the check values of the game's course (round, score, balls owned, a hash of the
// field), taken after every frame in which the round number changed, for the recorder to write
// and the player to compare.
#pragma once

#include <cstdint>
#include <optional>

#include "replay/replay_format.h"

namespace engine {
class Engine;
}

namespace dribo::replay {

/// The game's check values as they stand.
Check CurrentCheck();

/// Sets the game's process-wide state (the play data, the interstitial countdown) as a new process
/// finds it: it outlives engines, and a recording or a replay that starts in a process that ran a
/// game before must go as one that starts in a new process. Before the scene's first frame only.
void ResetGameStatics(engine::Engine& engine);

class RoundWatch {
 public:
  /// The check values after a frame in which the round changed; nothing otherwise.
  std::optional<Check> AfterFrame();

 private:
  std::int32_t round_ = -1;
};

}  // namespace dribo::replay
