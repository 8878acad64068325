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

  /// Hit points taken off blocks in the current game.
  std::int32_t score = 0;
  /// Seconds of running play in the current game, real time (the speed factor does not count).
  float time = 0.0f;
  /// Balls the player owns.
  std::int32_t balls = 0;
  /// Rows born in the current game.
  std::int32_t round = 0;
  /// Speed factor: the game time scale while the game clock runs.
  float fast = 0.0f;
  /// Live blocks of the field, in birth order; the nodes belong to the field.
  std::vector<engine::Ref<ItemBlock>> blocks;
  /// Live pickups of the field, in birth order; their count holds back new pickups.
  std::vector<engine::Ref<ItemBallProps>> props;

  /// Score 0, time 0, one ball, round 0, speed 1, no blocks, no pickups.
  void OnPlayStart();
};

/// The physics layers of balls ("Layer10"), blocks ("Layer9") and walls ("Layer8"), looked up by
/// name on first use.
struct DriboLayer {
  /// The layer of balls ("Layer10").
  static std::int32_t Ball();
  /// The layer of blocks ("Layer9").
  static std::int32_t Block();
  /// The layer of walls ("Layer8").
  static std::int32_t Wall();
};

}  // namespace dribo
