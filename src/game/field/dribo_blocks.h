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

/// The numbers of one row, derived from the field's rows R, the round N and the balls owned B.
struct RowParams {
  float T = 0.0f;      // (R - 5) * 1.5
  float F = 0.0f;      // hit-point factor
  float D = 0.0f;      // pickup divisor
  std::int32_t A = 0;  // block odds
  std::int32_t H = 0;  // base hit points
  std::int32_t normalLow = 0, normalHigh = 0;
  std::int32_t wideLow = 0;
  float wideHigh = 0.0f;

  /// The numbers for R = `rows`, N = `round` and B = `balls`.
  static RowParams For(std::int32_t rows, std::int32_t round, std::int32_t balls);
};

class DriboBlocks : public engine::Component {
 public:
  /// Its world y is the game-over line.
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

  void OnCreate(DriboActivity& game);
  void OnPlayStart();
  void NextRound();
  void OnReviveOk();
  void ShakeEffect(engine::Node& node, float duration);
  /// Reseeds the engine's random generator; -1 makes a fresh seed from a new identifier and the
  /// local clock of the engine's entropy source.
  static void UpdateRandomState(engine::Engine& engine, std::int32_t seed = -1);
  /// The fresh seed: |guidHash| plus (localTicks mod 1,000,000) / 100, wrapping in 32 bits.
  static std::int32_t MakeSeed(std::int32_t guidHash, std::int64_t localTicks);

  void InitBornParams();
  void BornBlock();
  void BuildRowBlock(std::int32_t offsetNum = 2, std::int32_t toNum = 0);
  ItemBlock* NewBlock(engine::Vec2 bornPos);
  ItemBallProps* NewProps(engine::Vec2 bornPos, std::int32_t type = 1);

  void Update() override;

 private:
  /// Plays the warning shake on every block child at or above world y `from`; true if any shook.
  bool ShakeBlocksFrom(float from);

  engine::Ref<DriboActivity> game;
};

}  // namespace dribo
