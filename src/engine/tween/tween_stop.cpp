// Stopping: kill with or without completion, stop by key, and freeing slots.
#include <algorithm>

#include "engine/tween/detail/tween_impl.h"

namespace engine {

using tween_detail::Element;
using tween_detail::ElementKind;
using tween_detail::kSequenceBit;
using tween_detail::PlayState;
using tween_detail::SequenceSlot;
using tween_detail::TweenSlot;

void TweenLibrary::Impl::Kill(Entry entry, bool complete) {
  PlayState* s = Find(entry);
  if (s == nullptr) return;
  if (complete && !s->Endless()) {
    Complete(entry);
    if (Find(entry) == nullptr) return;  // a setter stopped it meanwhile
  }
  Free(entry);
}

int TweenLibrary::Impl::StopByKey(int key, bool complete) {
  ++walking;
  int stopped = 0;
  // Completing may run setters that build tweens; those come after `count` and are left alone.
  const std::size_t count = topLevel.size();
  for (std::size_t k = 0; k < count; ++k) {
    const Entry entry = topLevel[k];
    const PlayState* s = Find(entry);
    if (s == nullptr || s->nested || s->key != key) continue;
    Kill(entry, complete);
    ++stopped;
  }
  --walking;
  return stopped;
}

void TweenLibrary::Impl::Complete(Entry entry) {
  if (!(entry.index & kSequenceBit)) {
    const TweenSlot& t = tweens[entry.index];
    if (!t.guard.IsGone()) Write(entry.index, t.to, false);
    return;
  }
  const std::uint32_t index = entry.index & ~kSequenceBit;
  if (sequences[index].guard.IsGone()) return;
  // Every nested property, begun or not, takes its final value; callbacks are passed over.
  for (std::size_t k = 0;; ++k) {
    const SequenceSlot* s = sequences.Find(index, entry.generation);
    if (s == nullptr || k >= s->elements.size()) return;
    const Element& e = s->elements[k];
    if (e.kind == ElementKind::kTween && tweens.Find(e.index, e.generation) != nullptr) {
      Complete(Entry{e.index, e.generation});
    } else if (e.kind == ElementKind::kSequence &&
               sequences.Find(e.index, e.generation) != nullptr) {
      Complete(Entry{e.index | kSequenceBit, e.generation});
    }
  }
}

void TweenLibrary::Impl::Free(Entry entry) {
  if (entry.index & kSequenceBit) {
    FreeSequence(entry.index & ~kSequenceBit);
  } else {
    FreeTween(entry.index);
  }
}

void TweenLibrary::Impl::FreeTween(std::uint32_t index) {
  if (!tweens[index].nested) --topLevelAlive;
  tweens.Release(index);
}

void TweenLibrary::Impl::FreeSequence(std::uint32_t index) {
  // Nested tweens go with their sequence. Freeing calls no user code, so the slot stays put.
  SequenceSlot& s = sequences[index];
  for (const Element& e : s.elements) {
    if (e.kind == ElementKind::kTween) {
      if (tweens.Find(e.index, e.generation) != nullptr) FreeTween(e.index);
    } else if (e.kind == ElementKind::kSequence) {
      if (sequences.Find(e.index, e.generation) != nullptr) FreeSequence(e.index);
    }
  }
  if (!s.nested) --topLevelAlive;
  sequences.Release(index);
}

void TweenLibrary::Impl::CompactTopLevel() {
  std::erase_if(topLevel, [this](const Entry& entry) {
    const PlayState* s = Find(entry);
    return s == nullptr || s->nested;
  });
}

}  // namespace engine
