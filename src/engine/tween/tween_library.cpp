/*
 * Builds tweens and sequences in two slot pools and hands out handles made of an index and a
 * generation. One index type serves both pools: with kSequenceBit set it means a sequence slot,
 * without it a tween slot. New entries are listed in topLevel, which the playback walk reads;
 * Append later puts a child under a sequence. Handles are looked up again on use, so one whose
 * tween has ended finds nothing.
 */
#include "engine/tween/tween_library.h"

#include <algorithm>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/tween/detail/tween_impl.h"

namespace engine {

using tween_detail::Element;
using tween_detail::ElementKind;
using tween_detail::kNoSlot;
using tween_detail::kSequenceBit;
using tween_detail::PlayState;
using tween_detail::SequenceSlot;
using tween_detail::TweenKind;
using tween_detail::TweenSlot;
using tween_detail::WeakObject;

// --- Impl: lookup and building -----------------------------------------------------------------

PlayState* TweenLibrary::Impl::Find(std::uint32_t index, std::uint32_t generation) {
  // kNoSlot is ruled out first, so an empty handle is never masked and used as a pool index.
  if (index == kNoSlot) return nullptr;
  if (index & kSequenceBit) return sequences.Find(index & ~kSequenceBit, generation);
  return tweens.Find(index, generation);
}

float TweenLibrary::Impl::CheckedDuration(float seconds, const char* what) {
  // NaN fails this comparison too, so both -0.5 and NaN end up as 0 with a warning.
  if (seconds >= 0.0f) return seconds;
  log.Warning("tween: {} of {} seconds is negative or not a number; using 0", what, seconds);
  return 0.0f;
}

// topLevelAlive counts live entries that are not nested. The list itself may also hold ended and
// nested ones until CompactTopLevel drops them, so its size can be larger.
void TweenLibrary::Impl::AddTopLevel(Entry entry) {
  // Make room from stale entries before the list has to grow, unless it is being walked.
  if (topLevel.size() == topLevel.capacity() && walking == 0) CompactTopLevel();
  topLevel.push_back(entry);
  ++topLevelAlive;
}

TweenLibrary::Impl::Entry TweenLibrary::Impl::NewTween(TweenKind kind, const WeakObject& target,
                                                       Vec3 to, float duration) {
  const float seconds = CheckedDuration(duration, "duration");
  const std::uint32_t index = tweens.Acquire();
  TweenSlot& t = tweens[index];
  t.kind = kind;
  t.target = target;
  t.to = to;
  t.duration = seconds;
  const Entry entry{index, tweens.Generation(index)};
  AddTopLevel(entry);
  return entry;
}

TweenLibrary::Impl::Entry TweenLibrary::Impl::NewSequence() {
  const std::uint32_t index = sequences.Acquire();
  // The bit is added only in the entry; the pool itself is addressed with the bare index.
  const Entry entry{index | kSequenceBit, sequences.Generation(index)};
  AddTopLevel(entry);
  return entry;
}

void TweenLibrary::Impl::AppendElement(Entry sequence, Element element) {
  if (!(sequence.index & kSequenceBit)) {
    // A live tween gets the warning; a handle that has already ended is ignored silently.
    if (Find(sequence)) log.Warning("tween: only a sequence can take appended elements; ignored");
    return;
  }
  SequenceSlot* s = sequences.Find(sequence.index & ~kSequenceBit, sequence.generation);
  if (s != nullptr) s->elements.push_back(std::move(element));
}

// Every check comes before the first change, so a refused append leaves both sides as they were
// and the child goes on as a top-level tween. An accepted child keeps its topLevel entry for a
// while; the walks skip it because it is nested.
void TweenLibrary::Impl::Append(Entry sequence, Entry child) {
  if (!(sequence.index & kSequenceBit)) {
    if (Find(sequence)) log.Warning("tween: only a sequence can take appended elements; ignored");
    return;
  }
  const std::uint32_t si = sequence.index & ~kSequenceBit;
  if (sequences.Find(si, sequence.generation) == nullptr) return;
  PlayState* c = Find(child);
  if (c == nullptr) {
    log.Warning("tween: appending a tween that is no longer active; ignored");
    return;
  }
  // A nested child already belongs to a sequence, which frees it along with itself; a second owner
  // would share the slot.
  if (c->nested || c->started) {
    log.Warning("tween: appending a tween that is already nested or playing; refused");
    return;
  }
  const bool childIsSequence = (child.index & kSequenceBit) != 0;
  if (childIsSequence) {
    // Refuse cycles: the child must not be this sequence or one it is nested in.
    for (std::uint32_t p = si; p != kNoSlot; p = sequences[p].parent) {
      // With A holding B and B holding C, appending A to C visits C, B and A, and is refused at A.
      if ((p | kSequenceBit) == child.index) {
        log.Warning("tween: appending a sequence into itself; refused");
        return;
      }
    }
  }
  c->nested = true;
  c->parent = si;
  // The child was counted when it was built. FreeTween and FreeSequence lower the count only for
  // entries that are not nested, so it has to drop here.
  --topLevelAlive;
  Element element;
  element.kind = childIsSequence ? ElementKind::kSequence : ElementKind::kTween;
  // Elements store the bare index; their kind tells which pool it belongs to.
  element.index = child.index & ~kSequenceBit;
  element.generation = child.generation;
  sequences[si].elements.push_back(std::move(element));
}

// --- TweenLibrary ------------------------------------------------------------------------------

TweenLibrary::TweenLibrary(Engine& engine)
    : engine_(engine), impl_(std::make_unique<Impl>(engine.GetLog())) {
  engine_.AttachTweens(this);
}

TweenLibrary::~TweenLibrary() {
  // Detaches only if this library is still the attached one, so another attached since stays in
  // place.
  if (engine_.AttachedTweens() == this) engine_.AttachTweens(nullptr);
}

void TweenLibrary::SetCapacity(int tweens, int sequences) {
  const auto tweenCount = static_cast<std::size_t>(std::max(tweens, 0));
  const auto sequenceCount = static_cast<std::size_t>(std::max(sequences, 0));
  impl_->tweens.Grow(tweenCount, [](TweenSlot&) {});
  impl_->sequences.Grow(sequenceCount,
                        [](SequenceSlot& s) { s.elements.reserve(Impl::kReservedElements); });
  // Every tween and sequence enters topLevel when built, even if it is nested later, so the list
  // needs the sum: 200 tweens and 50 sequences reserve 250 entries.
  impl_->topLevel.reserve(tweenCount + sequenceCount);
}

int TweenLibrary::TweenCapacity() const {
  return static_cast<int>(impl_->tweens.Size());
}
int TweenLibrary::SequenceCapacity() const {
  return static_cast<int>(impl_->sequences.Size());
}

Tween TweenLibrary::Sequence() {
  const Impl::Entry e = impl_->NewSequence();
  return Tween(this, e.index, e.generation);
}

Tween TweenLibrary::Move(const Ref<Node>& node, Vec3 target, float duration, bool local) {
  const Impl::Entry e = impl_->NewTween(local ? TweenKind::kMoveLocal : TweenKind::kMoveWorld,
                                        WeakObject(Ref<Object>(node)), target, duration);
  return Tween(this, e.index, e.generation);
}

Tween TweenLibrary::Scale(const Ref<Node>& node, Vec3 target, float duration) {
  const Impl::Entry e =
      impl_->NewTween(TweenKind::kScale, WeakObject(Ref<Object>(node)), target, duration);
  return Tween(this, e.index, e.generation);
}

Tween TweenLibrary::FadeAlpha(const Ref<Object>& object, AlphaTarget* alpha, float value,
                              float duration) {
  const Impl::Entry e =
      impl_->NewTween(TweenKind::kFade, WeakObject(object), Vec3{value, 0.0f, 0.0f}, duration);
  // A raw pointer into the same object as the weak target; playback checks that target before
  // using it.
  impl_->tweens[e.index].alpha = alpha;
  return Tween(this, e.index, e.generation);
}

Tween TweenLibrary::Value(float from, float to, float duration, std::function<void(float)> setter,
                          const Ref<Object>& guard) {
  // There is no target to watch, so only the guard can end this tween early. Scalars travel in x,
  // as with fades.
  const Impl::Entry e =
      impl_->NewTween(TweenKind::kValue, WeakObject(), Vec3{to, 0.0f, 0.0f}, duration);
  TweenSlot& t = impl_->tweens[e.index];
  t.from = Vec3{from, 0.0f, 0.0f};
  t.captured = true;  // a value tween's start is given, not read
  t.setter = std::move(setter);
  t.guard = WeakObject(guard);
  return Tween(this, e.index, e.generation);
}

void TweenLibrary::SetGuard(Tween tween, const Ref<Object>& guard) {
  // Another library's handle could match an unrelated slot in these pools.
  if (tween.library_ != this) return;
  if (PlayState* s = impl_->Find(tween.index_, tween.generation_)) s->guard = WeakObject(guard);
}

int TweenLibrary::StopByKey(int key, bool complete) {
  return impl_->StopByKey(key, complete);
}

void TweenLibrary::Update(float gameSeconds, float realSeconds) {
  impl_->Update(gameSeconds, realSeconds);
}

int TweenLibrary::ActiveCount() const {
  return impl_->topLevelAlive;
}

int TweenLibrary::TotalCount() const {
  // Both pools count nested slots too, unlike topLevelAlive.
  return impl_->tweens.LiveCount() + impl_->sequences.LiveCount();
}

}  // namespace engine
