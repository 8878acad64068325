#include "game/field/dribo_blocks.h"

#include <cmath>
#include <vector>

#include "audio/sound_mgr.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/platform/entropy.h"
#include "engine/platform/shared_random.h"
#include "engine/tween/tween_library.h"
#include "engine/ui/rect_transform.h"
#include "game/field/block_feedback.h"
#include "game/field/items.h"
#include "game/flow/dribo_activity.h"
#include "game/flow/play_data.h"
#include "game/flow/res_dribo.h"

namespace dribo {

namespace {

/// No pickup is born while the player owns more balls than this.
constexpr std::int32_t kMostBallsWithPickups = 49;
/// A pickup's chance: one draw in kScarcePickupOdds while the room left for pickups (S) is at most
/// kScarcePickupRoom, certain (one draw in kSurePickupOdds) with more room.
constexpr float kScarcePickupRoom = 1.0f;
constexpr int kScarcePickupOdds = 3;
constexpr int kSurePickupOdds = 1;

/// The field's children that still take part: a child whose destruction was asked for this frame
/// (a block that burst, a pickup used up) is gone for the field's rules.
template <class F>
void ForEachLiveChild(engine::Node& field, F&& visit) {
  for (int i = 0; i < field.ChildCount(); ++i) {
    engine::Node* child = field.Child(i);
    if (child == nullptr || child->IsDestroyRequested()) continue;
    if (!visit(*child)) return;
  }
}

/// A copy of `original` under `field`, keeping the world placement the copy was made with, at
/// `bornPos` layout pixels.
engine::Node* BornCopy(engine::Node& field, const engine::Node& original, engine::Vec2 bornPos) {
  engine::Node* copy = field.GetScene().Instantiate(original, nullptr);
  copy->SetParent(&field, true);
  copy->SetPosition(
      {bornPos.x / kLayoutPixelsPerWorldUnit, bornPos.y / kLayoutPixelsPerWorldUnit, 0.0f});
  return copy;
}

/// The item of a copy of `templates`[index] born under `field`; a missing template or one without
/// the item is refused with an error line.
template <class Item>
Item* BornItem(engine::Node& field, const std::vector<engine::Ref<engine::Node>>* templates,
               int index, engine::Vec2 bornPos) {
  const engine::Node* original =
      templates != nullptr && index >= 0 && index < static_cast<int>(templates->size())
          ? (*templates)[static_cast<size_t>(index)].Get()
          : nullptr;
  engine::Log& log = field.GetScene().GetEngine().GetLog();
  if (original == nullptr) {
    log.Error("DriboBlocks: no item template {}", index);
    return nullptr;
  }
  engine::Node* copy = BornCopy(field, *original, bornPos);
  auto* item = copy->GetComponent<Item>();
  if (item == nullptr) {
    log.Error("DriboBlocks: item template {} lacks its item component", original->Name());
    field.GetScene().Destroy(*copy);
  }
  return item;
}

}  // namespace

void DriboBlocks::OnCreate(DriboActivity& activity) {
  game = &activity;
  InitBornParams();
}

void DriboBlocks::InitBornParams() {
  ResDribo* res = ResDribo::Instance();
  engine::RectTransform* rect = res != nullptr ? res->blockRect.Get() : nullptr;
  if (rect == nullptr) {
    GetEngine().GetLog().Error("DriboBlocks: the resource registry has no block area");
    return;
  }
  const float W = rect->Width();
  const float Ht = rect->Height();
  const float C = std::floor(W / kLayoutPixelsPerWorldUnit);
  const float R = std::floor(Ht / kLayoutPixelsPerWorldUnit);
  blockRowCol = {C, R};
  if (C < 1.0f || R < 1.0f) {
    GetEngine().GetLog().Warning("DriboBlocks: the block area {}x{} holds no whole cell", W, Ht);
  }
  // Whole cells of at least one world unit, stretched to fill the area (none along an empty axis).
  blockSize = {C >= 1.0f ? W / C : 0.0f, R >= 1.0f ? Ht / R : 0.0f};
  if (res->Bounce) res->Bounce->SetBounciness((9.0f - R) * 0.024f + 0.85f);
}

void DriboBlocks::OnPlayStart() {
  engine::Node& field = GetNode();
  for (int i = 0; i < field.ChildCount(); ++i) {
    engine::Node* child = field.Child(i);
    GetEngine().Get<engine::TweenLibrary>().StopByKey(child->Key(), true);
    GetScene().Destroy(*child);
  }
  BornBlock();
}

void DriboBlocks::BornBlock() {
  const auto n = static_cast<std::int32_t>(std::floor((blockRowCol.y - 5.0f) * 0.5f));
  for (std::int32_t i = n; i >= 0; --i) {
    const std::int32_t k = 2 + n - i;
    UpdateRandomState(GetEngine(), -1);
    targetBorn.x = k;
    targetBorn.y = i;
    BuildRowBlock(k, i);
  }
}

void DriboBlocks::BuildRowBlock(std::int32_t offsetNum, std::int32_t toNum) {
  PlayData& play = PlayData::Instance();
  play.round += 1;
  const std::int32_t N = play.round;
  const std::int32_t B = play.balls;
  const auto C = static_cast<std::int32_t>(blockRowCol.x);
  const RowParams p = RowParams::For(static_cast<std::int32_t>(blockRowCol.y), N, B);
  engine::SharedRandom& random = GetEngine().Get<engine::SharedRandom>();

  const bool leftToRight = random.Range(0, 2) == 1;
  const std::int32_t start = leftToRight ? 0 : C - 1;
  const std::int32_t step = leftToRight ? 1 : -1;
  const std::int32_t forced = leftToRight ? C - 2 : 1;
  if (start < 0 || start >= C) return;

  const bool halfRow = N % 2 == 0;
  const float xOffset = halfRow ? 1.0f : 0.5f;
  const ResDribo* res = ResDribo::Instance();
  const float leftEdge =
      res != nullptr && res->blockRect ? -res->blockRect->pivot.x * res->blockRect->Width() : 0.0f;
  int wideDraws = 0;
  bool hasType0 = false;
  bool hasType1 = false;

  for (std::int32_t g = start; g >= 0 && g < C; g += step) {
    // A half row sits on the boundaries between columns: the last column has none.
    if (halfRow && g == C - 1) continue;
    const engine::Vec2 position{leftEdge + (static_cast<float>(g) + xOffset) * blockSize.x,
                                static_cast<float>(-offsetNum) * blockSize.y};
    const engine::Vec2 colRow{static_cast<float>(g), static_cast<float>(toNum)};

    const int r = random.Range(0, p.A);
    if (r == 1 || g == forced) {
      ItemBlock* block = NewBlock(position);
      if (block == nullptr) continue;
      block->isHalfRow = halfRow;
      block->mColRow = colRow;
      bool wide = false;
      if (wideDraws < 2 && random.Range(0, 2) == 0) {
        wide = true;
        ++wideDraws;
      }
      const float drawn =
          wide ? random.Range(static_cast<float>(p.wideLow), p.wideHigh)
               : random.Range(static_cast<float>(p.normalLow), static_cast<float>(p.normalHigh));
      block->SetHP(static_cast<std::int32_t>(drawn));
      play.blocks.emplace_back(block);
      continue;
    }

    // No block here: perhaps a pickup. Each failed test leaves the slot empty.
    if (B > kMostBallsWithPickups) continue;
    const float L = static_cast<float>(N) / p.D;
    const auto P2 = static_cast<std::int32_t>(play.props.size());
    if (!(L + 1.0f > static_cast<float>(B + P2))) continue;
    const float S = L - static_cast<float>(P2) + 1.0f - static_cast<float>(B);
    if (random.Range(0, S <= kScarcePickupRoom ? kScarcePickupOdds : kSurePickupOdds) != 0)
      continue;
    if (hasType0 && hasType1) continue;
    const std::int32_t type = random.Range(0, 2) == 1 ? 0 : 1;
    (type == 0 ? hasType0 : hasType1) = true;
    ItemBallProps* prop = NewProps(position, type);
    if (prop == nullptr) continue;
    prop->isHalfRow = halfRow;
    prop->mColRow = colRow;
    play.props.emplace_back(prop);
  }
}

ItemBlock* DriboBlocks::NewBlock(engine::Vec2 bornPos) {
  // Only the first three templates are ever drawn.
  const int index = GetEngine().Get<engine::SharedRandom>().Range(0, 3);
  const ResDribo* res = ResDribo::Instance();
  return BornItem<ItemBlock>(GetNode(), res ? &res->blockPrefabs : nullptr, index, bornPos);
}

ItemBallProps* DriboBlocks::NewProps(engine::Vec2 bornPos, std::int32_t type) {
  const ResDribo* res = ResDribo::Instance();
  return BornItem<ItemBallProps>(GetNode(), res ? &res->propPrefabs : nullptr, type, bornPos);
}

void DriboBlocks::NextRound() {
  const float cell = blockSize.y / kLayoutPixelsPerWorldUnit;
  const engine::Node* line = gameOverLine.Get();
  if (line == nullptr) {
    GetEngine().GetLog().Error("DriboBlocks: no game-over line");
    return;
  }
  const float Y = line->Position().y;
  engine::Node& field = GetNode();

  ForEachLiveChild(field, [cell](engine::Node& child) {
    const engine::Vec3 at = child.Position();
    child.SetPosition({at.x, at.y + cell, at.z});
    return true;
  });

  BuildRowBlock(targetBorn.x, targetBorn.y);
  // The items stand in their new places; their looks glide there from a cell below, the new row's
  // from under the field's edge.
  ForEachLiveChild(field, [cell](engine::Node& child) {
    SlideIn(child, cell);
    return true;
  });

  const float lost = Y - 0.05f;
  ForEachLiveChild(field, [this, lost](engine::Node& child) {
    if (!(child.Position().y > lost)) return true;
    if (auto* block = child.GetComponent<ItemBlock>()) {
      if (engine::Node* line = gameOverLine.Get()) MarkCrossing(*block, *line);
      if (DriboActivity* activity = game.Get()) activity->GameOver();
      return false;
    }
    if (auto* prop = child.GetComponent<ItemBallProps>()) prop->OnUsed();
    return true;
  });

  const DriboActivity* activity = game.Get();
  if (activity == nullptr || !activity->isPlaying) return;

  if (ShakeBlocksFrom(Y - cell - 0.05f)) {
    const ResDribo* res = ResDribo::Instance();
    if (res != nullptr) SoundMgr::SoundPlay2D(res->sBlockWaring, 1.0f, 1.0f);
    return;
  }
  ShakeBlocksFrom(Y - 2.0f * cell - 0.05f);
}

bool DriboBlocks::ShakeBlocksFrom(float from) {
  bool shook = false;
  ForEachLiveChild(GetNode(), [this, from, &shook](engine::Node& child) {
    if (child.GetComponent<ItemBlock>() != nullptr && child.Position().y >= from) {
      ShakeEffect(child, 0.5f);
      shook = true;
    }
    return true;
  });
  return shook;
}

std::int32_t DriboBlocks::MakeSeed(std::int32_t guidHash, std::int64_t localTicks) {
  // Unsigned 32-bit arithmetic: |INT_MIN| is 2^31 and the sum wraps, as the seed is meant to.
  const auto hash = static_cast<std::uint32_t>(guidHash);
  const std::uint32_t magnitude = guidHash < 0 ? 0u - hash : hash;
  const auto ticks = static_cast<std::uint32_t>((localTicks % 1'000'000) / 100);
  return static_cast<std::int32_t>(magnitude + ticks);
}

void DriboBlocks::UpdateRandomState(engine::Engine& engine, std::int32_t seed) {
  if (seed == -1) {
    engine::EntropySource& entropy = engine.Get<engine::EntropySource>();
    const std::int32_t hash = entropy.NewGuid().Hash();
    seed = MakeSeed(hash, entropy.LocalTicks());
  }
  engine.Get<engine::SharedRandom>().InitState(seed);
}

void DriboBlocks::Update() {
  resetRandomTim += GetEngine().GetTime().DeltaTime();
  if (resetRandomTim >= 1.0f) {
    resetRandomTim = 0.0f;
    UpdateRandomState(GetEngine(), -1);
  }
}

}  // namespace dribo
