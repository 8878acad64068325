// PlayData: the state of the current game (score, play time, balls owned, rows born, speed
// factor, live blocks and pickups), one process-wide object reset at every game start.
// DriboLayer: the numbers of the three physics layers the game tells apart.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ref.h"

namespace dribo {

class ItemBlock;
class ItemBallProps;

class PlayData {
 public:
  /// The one play-data object, made on first use and never replaced.
  static PlayData& Instance();

  std::int32_t score = 0;
  /// Seconds of running play in the current game.
  float time = 0.0f;
  std::int32_t balls = 0;
  /// Rows born in the current game.
  std::int32_t round = 0;
  /// Speed factor: the game time scale while the game clock runs.
  float fast = 0.0f;
  /// Live blocks and pickups of the field; the nodes belong to the field.
  std::vector<engine::Ref<ItemBlock>> blocks;
  std::vector<engine::Ref<ItemBallProps>> props;

  /// Score 0, time 0, one ball, round 0, speed 1, no blocks, no pickups.
  void OnPlayStart();
};

/// The physics layers of balls ("Layer10"), blocks ("Layer9") and walls ("Layer8"), looked up by
/// name on first use.
struct DriboLayer {
  static std::int32_t Ball();
  static std::int32_t Block();
  static std::int32_t Wall();
};

}  // namespace dribo
