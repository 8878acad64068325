// DriboBlocks: the block field. It measures the grid once, fills the field with its first rows at
// each game start, and after every volley moves every item one cell up, births a new row, ends
// the game when a block crossed the line and warns when blocks come close to it. Also the revive
// clearing and the warning shake. The difficulty formulas are in 32-bit floats, in order.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"

namespace engine {
class Engine;
}

namespace dribo {

class DriboActivity;
class ItemBlock;
class ItemBallProps;

/// The field is laid out in layout pixels; this many make one world unit.
inline constexpr float kLayoutPixelsPerWorldUnit = 100.0f;

/// The numbers of one row, derived from the field's rows R, the round N and the balls owned B.
struct RowParams {
  /// (R - 5) * 1.5: grows by 1.5 for each row the field has beyond five.
  float T = 0.0f;
  /// Hit-point factor: max(T * 0.21, 0) + 1.2.
  float F = 0.0f;
  /// Pickup divisor: pickups are born while balls owned plus pickups waiting stay below N / D + 1.
  float D = 0.0f;
  /// Block odds: a slot gets a block on one draw of A (and always in the forced column).
  std::int32_t A = 0;
  /// Base hit points, growing with B and N.
  std::int32_t H = 0;
  /// The normal range of a block's hit points (a real drawn in it, truncated).
  std::int32_t normalLow = 0, normalHigh = 0;
  /// The wide range, chosen by a draw for up to two blocks a row.
  std::int32_t wideLow = 0;
  float wideHigh = 0.0f;

  /// The numbers for R = `rows`, N = `round` and B = `balls`.
  static RowParams For(std::int32_t rows, std::int32_t round, std::int32_t balls);
};

class DriboBlocks : public engine::Component {
 public:
  /// Its world y is the game-over line: a block above it (less 0.05) ends the game.
  engine::Ref<engine::Node> gameOverLine;
  /// (columns C, rows R) as floats.
  engine::Vec2 blockRowCol;
  /// One cell, in layout pixels.
  engine::Vec2 blockSize;
  /// x: cells below the world origin where a row is born; y: the row index of a new row.
  struct {
    std::int32_t x = 0;
    std::int32_t y = 0;
  } targetBorn;
  /// Game seconds since the random generator was last reseeded.
  float resetRandomTim = 0.0f;

  /// Keeps `game` and measures the grid (InitBornParams).
  void OnCreate(DriboActivity& game);
  /// A new game: destroys every item, completing its tweens, and births the first rows.
  void OnPlayStart();
  /// After a volley: every item one cell up, a new row, the game over if a block crossed the line
  /// (pickups there are used up), else a shake of the blocks within one cell of it (with the
  /// warning sound) or, failing that, within two cells.
  void NextRound();
  /// The revive: bursts the blocks and uses up the pickups in the three rows nearest the line.
  void OnReviveOk();
  /// Jitters `node` around its place on game time until `duration` seconds of real time have
  /// passed, then puts it back.
  void ShakeEffect(engine::Node& node, float duration);
  /// Reseeds the engine's random generator; -1 makes a fresh seed from a new identifier and the
  /// local clock of the engine's entropy source.
  static void UpdateRandomState(engine::Engine& engine, std::int32_t seed = -1);
  /// The fresh seed: |guidHash| plus (localTicks mod 1,000,000) / 100, wrapping in 32 bits.
  static std::int32_t MakeSeed(std::int32_t guidHash, std::int64_t localTicks);

  /// Measures the grid from the block area: whole cells of at least one world unit, stretched to
  /// fill it; sets the bounce of flying balls from the number of rows.
  void InitBornParams();
  /// The first rows of a game: floor((R - 5) / 2) + 1 of them, the highest first, each after a
  /// reseed.
  void BornBlock();
  /// Births one row `offsetNum` cells below the world origin with row index `toNum`: blocks with
  /// their hit points and perhaps pickups, in a fixed order of random draws.
  void BuildRowBlock(std::int32_t offsetNum = 2, std::int32_t toNum = 0);
  /// A block from one of the first three templates, at `bornPos` layout pixels.
  ItemBlock* NewBlock(engine::Vec2 bornPos);
  /// A pickup of `type` (the index of its template), at `bornPos` layout pixels.
  ItemBallProps* NewProps(engine::Vec2 bornPos, std::int32_t type = 1);

  /// Every frame: reseeds the random generator after each second of game time.
  void Update() override;

 private:
  /// Plays the warning shake on every block child at or above world y `from`; true if any shook.
  bool ShakeBlocksFrom(float from);

  engine::Ref<DriboActivity> game;
};

}  // namespace dribo
