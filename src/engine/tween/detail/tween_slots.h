// The contents of the tween pools: one slot per property tween or value tween, one per sequence.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/slot_table.h"
#include "engine/tween/alpha_target.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween.h"

namespace engine::tween_detail {

using engine::kNoSlot;

/// Handle indices of sequences carry this bit; tween indices do not.
inline constexpr std::uint32_t kSequenceBit = 0x80000000u;

/// A weak reference held inside a pool slot. Copies go through assignment so that a copy made
/// while the scene copies a node tree is never recorded for remapping (slots are not components,
/// and they move when a pool grows).
class WeakObject {
 public:
  WeakObject() = default;
  explicit WeakObject(const Ref<Object>& ref) { ref_ = ref; }
  WeakObject(const WeakObject& other) { ref_ = other.ref_; }
  WeakObject& operator=(const WeakObject& other) {
    ref_ = other.ref_;
    return *this;
  }

  Object* Get() const { return ref_.Get(); }
  /// Set to an object at some point (it may be destroyed since).
  bool IsSet() const { return !ref_.Id().IsNull(); }
  /// Set, and its object has been destroyed.
  bool IsGone() const { return IsSet() && ref_.Get() == nullptr; }

 private:
  Ref<Object> ref_;
};

/// State shared by tweens and sequences.
struct PlayState {
  bool nested = false;       // appended into a sequence; reached only through it
  bool started = false;      // has begun to play (top level: had an update; nested: was reached)
  bool independent = false;  // real time; only counts at the top level
  int key = 0;
  int loops = 1;  // kLoopForever or >= 1
  int passesDone = 0;
  std::uint32_t parent = kNoSlot;  // sequence slot index while nested
  WeakObject guard;

  void ClearPlayState() {
    nested = false;
    started = false;
    independent = false;
    key = 0;
    loops = 1;
    passesDone = 0;
    parent = kNoSlot;
    guard = WeakObject();
  }
  bool Endless() const { return loops == kLoopForever; }
};

enum class TweenKind : std::uint8_t { kMoveLocal, kMoveWorld, kScale, kFade, kValue };

struct TweenSlot : PlayState {
  TweenKind kind = TweenKind::kValue;
  Ease ease = kDefaultEase;
  bool captured = false;  // `from` holds the start value taken when it first began
  float duration = 0.0f;
  float elapsed = 0.0f;          // within the current pass
  WeakObject target;             // node or faded object; unset for value tweens
  AlphaTarget* alpha = nullptr;  // fades: the target's opacity, valid while `target` lives
  Vec3 from;                     // value tweens and fades use x
  Vec3 to;
  std::function<void(float)> setter;

  void Clear() {
    ClearPlayState();
    ease = kDefaultEase;
    captured = false;
    elapsed = 0.0f;
    target = WeakObject();
    alpha = nullptr;
    setter = nullptr;
  }
};

enum class ElementKind : std::uint8_t { kTween, kSequence, kInterval, kCallback };

struct Element {
  ElementKind kind = ElementKind::kInterval;
  std::uint32_t index = 0;  // slot of a nested tween or sequence
  std::uint32_t generation = 0;
  float duration = 0.0f;  // intervals
  std::function<void()> callback;
};

struct SequenceSlot : PlayState {
  std::vector<Element> elements;  // keeps its capacity when the slot is reused
  std::size_t current = 0;        // element playing now
  float elementTime = 0.0f;       // time spent in the current interval

  void Clear() {
    ClearPlayState();
    elements.clear();
    current = 0;
    elementTime = 0.0f;
  }
};

}  // namespace engine::tween_detail
