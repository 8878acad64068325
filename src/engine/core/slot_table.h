// SlotTable<T>: a growable array of reusable slots with generation counters, the storage behind
// weak handles to scene objects and behind tween handles. A slot is named by its index and the
// generation it had when taken; freeing it bumps the generation, so every earlier name reads stale
// from then on. Free slots are reused last freed first. Growing may move the slots, so callers
// re-fetch a slot by index after anything that can take one. One thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/assert.h"

namespace engine {

/// An index that names no slot (also ends the free list).
inline constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;

/// T is default-constructible. A freed slot's value is cleared by its `Clear()` when T has one
/// (so that it may keep reserved storage), otherwise by assigning T{}.
template <class T>
class SlotTable {
 public:
  /// Grows to at least `count` slots; `prepare` runs once on each new value (e.g. to reserve).
  template <class Prepare>
  void Grow(std::size_t count, Prepare prepare) {
    if (count <= slots_.size()) return;
    const auto first = static_cast<std::uint32_t>(slots_.size());
    slots_.resize(count);
    // Link the new slots so that the lowest index is taken first.
    for (auto i = static_cast<std::uint32_t>(count); i-- > first;) {
      prepare(slots_[i].value);
      slots_[i].nextFree = freeHead_;
      freeHead_ = i;
    }
  }

  /// Takes a free slot and returns its index; grows by one when none is free.
  std::uint32_t Acquire() {
    if (freeHead_ == kNoSlot) {
      ENGINE_ASSERT(slots_.size() < kTaken);
      freeHead_ = static_cast<std::uint32_t>(slots_.size());
      slots_.emplace_back();
    }
    const std::uint32_t index = freeHead_;
    Slot& slot = slots_[index];
    freeHead_ = slot.nextFree;
    slot.nextFree = kTaken;
    ++live_;
    return index;
  }

  /// Clears the taken slot at `index` and frees it; names of it read stale from now on.
  void Release(std::uint32_t index) {
    Slot& slot = slots_[index];
    ENGINE_ASSERT(slot.nextFree == kTaken);
    if constexpr (requires(T & value) { value.Clear(); }) {
      slot.value.Clear();
    } else {
      slot.value = T{};
    }
    if (++slot.generation == 0) slot.generation = 1;  // 0 is never a live generation
    slot.nextFree = freeHead_;
    freeHead_ = index;
    --live_;
  }

  /// The taken slot with this index and generation, or nullptr.
  T* Find(std::uint32_t index, std::uint32_t generation) {
    if (index >= slots_.size()) return nullptr;
    Slot& slot = slots_[index];
    return slot.nextFree == kTaken && slot.generation == generation ? &slot.value : nullptr;
  }
  const T* Find(std::uint32_t index, std::uint32_t generation) const {
    return const_cast<SlotTable*>(this)->Find(index, generation);
  }

  /// The generation of the slot at `index`: the one it was taken with, while it is taken.
  std::uint32_t Generation(std::uint32_t index) const { return slots_[index].generation; }

  T& operator[](std::uint32_t index) { return slots_[index].value; }
  const T& operator[](std::uint32_t index) const { return slots_[index].value; }
  /// Slots made so far, taken or free.
  std::size_t Size() const { return slots_.size(); }
  /// Slots taken now.
  int LiveCount() const { return live_; }

 private:
  /// The free-list link of a taken slot.
  static constexpr std::uint32_t kTaken = kNoSlot - 1;

  struct Slot {
    T value{};
    std::uint32_t generation = 1;
    std::uint32_t nextFree = kNoSlot;
  };

  std::vector<Slot> slots_;
  std::uint32_t freeHead_ = kNoSlot;
  int live_ = 0;
};

}  // namespace engine
