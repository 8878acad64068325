// SlotPool: a growable array of reusable slots with generation counters, behind the tween handles.
// Freeing a slot bumps its generation, so every handle to what lived there reads stale. Slots are
// addressed by index and never move while the pool keeps its size; growing may move them, so
// callers re-fetch slots by index after anything that can build a tween.
#pragma once

#include <cstdint>
#include <vector>

namespace engine::tween_detail {

inline constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;

/// Slot must have `std::uint32_t generation`, `std::uint32_t nextFree`, `bool alive` and a
/// `Clear()` that drops its contents (keeping reserved storage).
template <class Slot>
class SlotPool {
 public:
  /// Grows to at least `count` slots; `prepare` runs once on each new slot (e.g. to reserve).
  template <class Prepare>
  void Grow(std::size_t count, Prepare prepare) {
    if (count <= slots_.size()) return;
    const auto first = static_cast<std::uint32_t>(slots_.size());
    slots_.resize(count);
    // Link the new slots so that the lowest index is handed out first.
    for (auto i = static_cast<std::uint32_t>(count); i-- > first;) {
      prepare(slots_[i]);
      slots_[i].nextFree = freeHead_;
      freeHead_ = i;
    }
  }

  /// A free slot, marked alive; grows by one when none is free.
  std::uint32_t Acquire() {
    if (freeHead_ == kNoSlot) {
      slots_.emplace_back();
      slots_.back().nextFree = kNoSlot;
      freeHead_ = static_cast<std::uint32_t>(slots_.size() - 1);
    }
    const std::uint32_t index = freeHead_;
    Slot& slot = slots_[index];
    freeHead_ = slot.nextFree;
    slot.nextFree = kNoSlot;
    slot.alive = true;
    ++alive_;
    return index;
  }

  /// Clears the slot and puts it back; handles to it read stale from now on.
  void Release(std::uint32_t index) {
    Slot& slot = slots_[index];
    slot.Clear();
    slot.alive = false;
    if (++slot.generation == 0) slot.generation = 1;  // 0 is never a live generation
    slot.nextFree = freeHead_;
    freeHead_ = index;
    --alive_;
  }

  /// The live slot with this index and generation, or nullptr.
  Slot* Find(std::uint32_t index, std::uint32_t generation) {
    if (index >= slots_.size()) return nullptr;
    Slot& slot = slots_[index];
    return slot.alive && slot.generation == generation ? &slot : nullptr;
  }

  Slot& operator[](std::uint32_t index) { return slots_[index]; }
  const Slot& operator[](std::uint32_t index) const { return slots_[index]; }
  std::size_t Size() const { return slots_.size(); }
  int AliveCount() const { return alive_; }

 private:
  std::vector<Slot> slots_;
  std::uint32_t freeHead_ = kNoSlot;
  int alive_ = 0;
};

}  // namespace engine::tween_detail
