/*
 * Reduces the running game to a few comparable numbers and tells when to take them. AfterFrame
 * asks for a check when the round differs from the one it last saw, and CurrentCheck then reads
 * the shared PlayData and hashes the field, so both depend on that one process-wide instance.
 */
#include "replay/round_check.h"

#include <bit>

#include "engine/core/assert.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "game/field/items.h"
#include "game/flow/dribo_activity.h"
#include "game/flow/play_data.h"

namespace dribo::replay {

namespace {

// FNV-1a over the eight bytes, lowest first, so the result does not depend on the machine's byte
// order.
void Mix(std::uint64_t& hash, std::uint64_t value) {
  for (int i = 0; i < 8; ++i) {
    hash ^= (value >> (8 * i)) & 0xffu;
    hash *= 1099511628211u;
  }
}

// Hashes the exact float bits, so even a last-bit drift in x or y changes the check; z is left
// out.
void MixPlace(std::uint64_t& hash, const engine::Node& node) {
  const engine::Vec3 at = node.Position();
  Mix(hash, std::bit_cast<std::uint32_t>(at.x));
  Mix(hash, std::bit_cast<std::uint32_t>(at.y));
}

}  // namespace

Check CurrentCheck() {
  const PlayData& play = PlayData::Instance();
  Check check;
  check.round = play.round;
  check.score = play.score;
  check.balls = play.balls;
  // Each step builds on the one before, so the order of blocks and props counts as well as their
  // values.
  std::uint64_t hash = 14695981039346656037u;
  for (const auto& ref : play.blocks) {
    const ItemBlock* block = ref.Get();
    if (block == nullptr) continue;
    Mix(hash, static_cast<std::uint32_t>(block->HP()));
    MixPlace(hash, block->GetNode());
  }
  for (const auto& ref : play.props) {
    const ItemBallProps* prop = ref.Get();
    if (prop != nullptr) MixPlace(hash, prop->GetNode());
  }
  check.field = hash;
  return check;
}

void ResetGameStatics(engine::Engine& engine) {
  ENGINE_ASSERT(engine.GetTime().FrameCount() == 0);
  if (engine.GetTime().FrameCount() != 0) return;
  PlayData::Instance() = PlayData();
  DriboActivity::lastEliminate = DriboActivity::EliminateAdvTime;
}

std::optional<Check> RoundWatch::AfterFrame() {
  const std::int32_t round = PlayData::Instance().round;
  if (round == round_) return std::nullopt;
  round_ = round;
  return CurrentCheck();
}

}  // namespace dribo::replay
