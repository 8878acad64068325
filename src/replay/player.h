// Player: plays a loaded replay into a freshly built scene. Before each frame it sets the
// recorded screen size, queues the recorded host answers and pointer events and hands out the
// recorded time step; after it, it compares the round checks. The live host's answers are
// dropped while it plays. Headless, in a window or in a browser alike: the host runs the frames.
// Needs an engine whose scene was built the way the recording's was (seed, screen size).
#pragma once

#include <cstdint>
#include <string>

#include "replay/replay_format.h"
#include "replay/round_check.h"

namespace engine {
class Engine;
}

namespace dribo::replay {

/// Prepares an engine for playing `header` before its scene is built: seed and screen size.
void PrepareEngine(engine::Engine& engine, const Header& header);

class Player {
 public:
  Player(engine::Engine& engine, Replay replay);

  /// True once every recorded frame has run, or the course diverged.
  bool Done() const { return next_ >= replay_.frames.size() || !error_.empty(); }
  /// Queues the next frame's input; returns its real time step in seconds.
  float BeforeFrame();
  /// Compares the frame that just ran with the recording; false (and Error()) when it differs.
  bool AfterFrame();
  /// The first difference found, naming its frame; empty while the course matches.
  const std::string& Error() const { return error_; }
  /// Plays the frames before the part worth watching (Replay::watchFrom) at once, in this call,
  /// with nothing drawn; false when they already differ.
  bool SkipToWatch();
  /// Frames played so far.
  std::int64_t Frames() const { return static_cast<std::int64_t>(next_); }
  const Replay& Recording() const { return replay_; }

 private:
  engine::Engine& engine_;
  Replay replay_;
  RoundWatch rounds_;
  std::size_t next_ = 0;
  std::string error_;
};

}  // namespace dribo::replay
