/*
 * Implements the handle as a library pointer plus an index and generation that are looked up again
 * on each use. An empty handle has no library and returns early; a stale one finds no slot, so its
 * setters change nothing. Simple settings are written straight into the slot, while appending and
 * stopping go through Impl.
 */
#include "engine/tween/tween.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/tween/detail/tween_impl.h"

namespace engine {

using tween_detail::Element;
using tween_detail::ElementKind;
using tween_detail::kSequenceBit;
using tween_detail::PlayState;
using tween_detail::TweenSlot;

bool Tween::IsActive() const {
  return library_ != nullptr && library_->impl_->Find(index_, generation_) != nullptr;
}

// Reads only the index bit, so a sequence's handle still answers true after the sequence has
// ended.
bool Tween::IsSequence() const {
  return library_ != nullptr && (index_ & kSequenceBit) != 0;
}

Tween& Tween::SetKey(int key) {
  if (!library_) return *this;
  if (PlayState* s = library_->impl_->Find(index_, generation_)) s->key = key;
  return *this;
}

// 0 is also the default key, so it does not tell an unkeyed tween from an ended one.
int Tween::Key() const {
  if (!library_) return 0;
  const PlayState* s = library_->impl_->Find(index_, generation_);
  return s != nullptr ? s->key : 0;
}

Tween& Tween::SetIndependentOfTimeScale(bool independent) {
  if (!library_) return *this;
  if (PlayState* s = library_->impl_->Find(index_, generation_)) s->independent = independent;
  return *this;
}

Tween& Tween::SetLoops(int loops) {
  if (!library_) return *this;
  PlayState* s = library_->impl_->Find(index_, generation_);
  if (s == nullptr) return *this;
  // kLoopForever is -1 and passes; 0 or -3 is logged and becomes 1.
  if (loops != kLoopForever && loops < 1) {
    library_->impl_->log.Warning("tween: loop count {} is not valid; using 1", loops);
    loops = 1;
  }
  s->loops = loops;
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  // Sequences are turned away first because their indices carry kSequenceBit and do not belong to
  // the tween pool.
  if (!library_ || IsSequence()) return *this;
  if (TweenSlot* t = library_->impl_->tweens.Find(index_, generation_)) t->ease = ease;
  return *this;
}

Tween& Tween::Append(Tween tween) {
  if (!library_) return *this;
  // An index means something only within its own library. An empty handle also ends here, since
  // its library_ is null.
  if (tween.library_ != library_) {
    if (IsActive()) library_->impl_->log.Warning("tween: appending a tween of another library");
    return *this;
  }
  library_->impl_->Append({index_, generation_}, {tween.index_, tween.generation_});
  return *this;
}

Tween& Tween::AppendInterval(float seconds) {
  // Checked up front so that a stale handle never gets as far as CheckedDuration.
  if (!library_ || !IsActive()) return *this;
  Element element;
  element.kind = ElementKind::kInterval;
  element.duration = library_->impl_->CheckedDuration(seconds, "interval");
  library_->impl_->AppendElement({index_, generation_}, std::move(element));
  return *this;
}

Tween& Tween::AppendCallback(InlineFunction<void()> callback) {
  if (!library_) return *this;
  Element element;
  element.kind = ElementKind::kCallback;
  element.callback = std::move(callback);
  library_->impl_->AppendElement({index_, generation_}, std::move(element));
  return *this;
}

void Tween::Kill(bool complete) {
  if (library_) library_->impl_->Kill({index_, generation_}, complete);
}

}  // namespace engine
