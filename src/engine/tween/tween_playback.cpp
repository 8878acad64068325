// Playback: the per-frame walk over top-level tweens, and advancing tweens and sequences by time.
#include <algorithm>
#include <exception>
#include <utility>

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

namespace {

/// Reads the property's current value as the tween's start.
void CaptureStart(TweenSlot& t, Object& target) {
  // Moves and scales are built from a Ref<Node>, which is what makes the casts valid. Value tweens
  // are built with their start already captured.
  switch (t.kind) {
    case TweenKind::kMoveLocal:
      t.from = static_cast<Node&>(target).LocalPosition();
      break;
    case TweenKind::kMoveWorld:
      t.from = static_cast<Node&>(target).Position();
      break;
    case TweenKind::kScale:
      t.from = static_cast<Node&>(target).LocalScale();
      break;
    case TweenKind::kFade:
      t.from = Vec3{t.alpha->Alpha(), 0.0f, 0.0f};
      break;
    case TweenKind::kValue:
      break;
  }
}

}  // namespace

void TweenLibrary::Impl::Update(float gameSeconds, float realSeconds) {
  // A nested walk would advance tweens a second time in the frame and overwrite currentRoot.
  if (updating) {
    log.Warning("tween: Update called from inside a tween update; ignored");
    return;
  }
  updating = true;
  // While this is above zero, AddTopLevel does not compact the list, so position k keeps its
  // meaning.
  ++walking;
  // Tweens built during the walk are appended past `count` and wait for the next update.
  const std::size_t count = topLevel.size();
  for (std::size_t k = 0; k < count; ++k) {
    // Copied, because a setter or callback may build tweens and make the list reallocate.
    const Entry entry = topLevel[k];
    PlayState* s = Find(entry);
    if (s == nullptr || s->nested) continue;
    // Only the outermost entry's flag is read; nested tweens receive their time from it.
    const float seconds = s->independent ? realSeconds : gameSeconds;
    if (!(seconds > 0.0f)) continue;  // frozen (time scale 0), or nonsense time
    currentRoot = entry;
    const Step step = (entry.index & kSequenceBit)
                          ? AdvanceSequence(entry.index & ~kSequenceBit, seconds)
                          : AdvanceTween(entry.index, seconds);
    // The step may already have freed the entry, for instance when its guard was gone or a
    // callback threw.
    if (step.finished && Find(entry) != nullptr) Free(entry);
  }
  currentRoot = Entry{};
  --walking;
  updating = false;
  CompactTopLevel();
}

// Returns whether the tween is over and how much time it did not use. A normal end does not free
// the slot: Update frees top-level tweens, while nested ones stay so that a looping sequence can
// replay them. With a duration of 0.5, two steps of 0.3 leave 0.1 over after the second.
TweenLibrary::Impl::Step TweenLibrary::Impl::AdvanceTween(std::uint32_t index, float seconds) {
  const std::uint32_t generation = tweens.Generation(index);
  {
    TweenSlot& t = tweens[index];
    Object* target = t.target.Get();
    if (t.guard.IsGone() || (t.kind != TweenKind::kValue && target == nullptr)) {
      FreeTween(index);
      // All the time is handed back, so a sequence goes straight on to its next element.
      return {true, seconds};  // skipped untouched
    }
    t.started = true;
    if (!t.captured) {
      CaptureStart(t, *target);
      t.captured = true;
    }
  }
  float remaining = seconds;
  for (int pass = 1;; ++pass) {
    const float passStart = remaining;
    // Looked up anew on each pass, since a setter run by Write may build tweens and move the
    // slots.
    TweenSlot& t = tweens[index];
    const float need = t.duration - t.elapsed;
    // The tolerance ends a pass that rounding left a sliver short. It also means a zero duration
    // always ends here and never reaches the division below.
    const bool passEnds = remaining + kEndTolerance >= need;
    Vec3 value = t.to;  // the final value exactly, not an interpolation that may miss it
    if (passEnds) {
      // Within the tolerance, need can exceed the time left; the clamp keeps the leftover from
      // going negative.
      remaining = std::max(remaining - need, 0.0f);
      t.elapsed = t.duration;
    } else {
      t.elapsed += remaining;
      remaining = 0.0f;
      value = Lerp(t.from, t.to, EaseProgress(t.ease, t.elapsed / t.duration));
    }
    if (!Write(index, value, true)) {
      // Write also returns false when a setter has stopped the tween, and then the slot is already
      // free or reused.
      if (tweens.Find(index, generation) != nullptr) FreeTween(index);
      return {true, remaining};
    }
    if (!passEnds) return {false, 0.0f};
    TweenSlot& u = tweens[index];
    ++u.passesDone;
    if (!u.Endless() && u.passesDone >= u.loops) return {true, remaining};
    // The next pass runs on the time left: 1.2 seconds on a 0.5 second loop give two full passes
    // and 0.2 into the third.
    u.elapsed = 0.0f;
    // A pass that took no time (zero duration) would repeat forever: one pass per update.
    if ((u.Endless() && remaining == passStart) || pass >= kMaxPassesPerUpdate)
      return {false, 0.0f};
  }
}

// Feeds the time through the elements from `current` on, each passing its leftover to the next, so
// several can end in one update. With 0.3 seconds, an interval of 0.2 followed by a tween advances
// the tween by 0.1.
TweenLibrary::Impl::Step TweenLibrary::Impl::AdvanceSequence(std::uint32_t index, float seconds) {
  const std::uint32_t generation = sequences.Generation(index);
  if (sequences[index].guard.IsGone()) {
    FreeSequence(index);
    return {true, seconds};
  }
  sequences[index].started = true;
  float remaining = seconds;
  for (int pass = 1;; ++pass) {
    const float passStart = remaining;
    for (;;) {
      SequenceSlot& s = sequences[index];
      if (s.current >= s.elements.size()) break;
      const Element& e = s.elements[s.current];
      switch (e.kind) {
        case ElementKind::kInterval: {
          const float need = e.duration - s.elementTime;
          if (remaining + kEndTolerance < need) {
            // Only intervals use elementTime; tweens and nested sequences keep their own progress.
            s.elementTime += remaining;
            return {false, 0.0f};
          }
          remaining = std::max(remaining - need, 0.0f);
          break;
        }
        case ElementKind::kCallback:
          // False means the callback ended this sequence, so its slot must not be touched again.
          if (!RunCallback(index, s.current)) return {true, 0.0f};
          break;
        case ElementKind::kTween:
        case ElementKind::kSequence: {
          const bool isSequence = e.kind == ElementKind::kSequence;
          // Copied before the recursion: user code run by the child may append elements or build
          // sequences, leaving `e` dangling.
          const std::uint32_t child = e.index;
          const std::uint32_t childGeneration = e.generation;
          const bool childAlive = isSequence ? sequences.Find(child, childGeneration) != nullptr
                                             : tweens.Find(child, childGeneration) != nullptr;
          if (!childAlive) break;  // stopped or its target destroyed: skipped
          const Step step =
              isSequence ? AdvanceSequence(child, remaining) : AdvanceTween(child, remaining);
          // Something run by the child may have stopped this sequence.
          if (sequences.Find(index, generation) == nullptr) return {true, 0.0f};
          if (!step.finished) return {false, 0.0f};
          remaining = step.leftover;
          break;
        }
      }
      SequenceSlot& after = sequences[index];
      after.elementTime = 0.0f;
      ++after.current;
    }
    SequenceSlot& s = sequences[index];
    ++s.passesDone;
    if (!s.Endless() && s.passesDone >= s.loops) return {true, remaining};
    // Keeps this sequence's own pass count, which the loop check needs, while nested sequences
    // start counting from zero.
    Rewind(index, false);
    // A pass that took no time (an empty or zero-length sequence) would repeat forever.
    if ((s.Endless() && remaining == passStart) || pass >= kMaxPassesPerUpdate) {
      // Time still left at this point is dropped, not carried to the next update.
      return {false, 0.0f};
    }
  }
}

void TweenLibrary::Impl::Rewind(std::uint32_t index, bool resetPasses) {
  SequenceSlot& s = sequences[index];
  s.current = 0;
  s.elementTime = 0.0f;
  if (resetPasses) s.passesDone = 0;
  for (const Element& e : s.elements) {
    if (e.kind == ElementKind::kTween) {
      // Keeps the start value captured on the first pass, so every pass replays the same moves.
      if (TweenSlot* t = tweens.Find(e.index, e.generation)) {
        t->elapsed = 0.0f;
        t->passesDone = 0;
      }
    } else if (e.kind == ElementKind::kSequence) {
      // A nested sequence has to play all its loops again in each pass of the outer one.
      if (sequences.Find(e.index, e.generation) != nullptr) Rewind(e.index, true);
    }
  }
}

// Runs the callback from a local variable, because it may append elements or stop the sequence,
// which would move or destroy the function while it runs. Returns whether the sequence is still
// alive.
bool TweenLibrary::Impl::RunCallback(std::uint32_t index, std::size_t element) {
  const std::uint32_t generation = sequences.Generation(index);
  std::function<void()> callback = std::move(sequences[index].elements[element].callback);
  // A moved-from std::function has an unspecified state, so it is cleared explicitly.
  sequences[index].elements[element].callback = nullptr;
  bool threw = false;
  if (callback) {
    try {
      callback();
    } catch (const std::exception& e) {
      log.Exception("tween callback threw: {}", e.what());
      threw = true;
    } catch (...) {
      log.Exception("tween callback threw an unknown failure");
      threw = true;
    }
  }
  // Elements are only ever added while the sequence lives, so the index still holds.
  if (SequenceSlot* s = sequences.Find(index, generation)) {
    // Put back so that a later pass can run it again.
    s->elements[element].callback = std::move(callback);
  }
  if (threw) StopCurrentRoot();
  return sequences.Find(index, generation) != nullptr;
}

// Frees the outermost entry and everything nested in it. The Advance calls still on the stack
// notice through their Find checks.
void TweenLibrary::Impl::StopCurrentRoot() {
  if (Find(currentRoot) != nullptr) Free(currentRoot);
}

// Returns false when the tween must not go on: its guard or target is gone, or its setter led to
// it being freed.
bool TweenLibrary::Impl::Write(std::uint32_t index, Vec3 value, bool inUpdate) {
  TweenSlot& t = tweens[index];
  if (t.guard.IsGone()) return false;
  if (t.kind == TweenKind::kValue) {
    if (!t.setter) return true;  // empty, or being called further up the stack
    const std::uint32_t generation = tweens.Generation(index);
    std::function<void(float)> setter = std::move(t.setter);
    t.setter = nullptr;
    bool threw = false;
    try {
      setter(value.x);
    } catch (const std::exception& e) {
      log.Exception("tween setter threw: {}", e.what());
      threw = true;
    } catch (...) {
      log.Exception("tween setter threw an unknown failure");
      threw = true;
    }
    // The setter goes back only if the same tween still holds the slot; the setter may have
    // stopped it.
    if (TweenSlot* again = tweens.Find(index, generation)) again->setter = std::move(setter);
    // When called from Complete, a throw is only logged and the remaining properties still get
    // their final values.
    if (threw && inUpdate) StopCurrentRoot();
    return tweens.Find(index, generation) != nullptr;
  }
  Object* target = t.target.Get();
  // Complete does not check the target, so it is checked here.
  if (target == nullptr) return false;
  switch (t.kind) {
    case TweenKind::kMoveLocal:
      static_cast<Node*>(target)->SetLocalPosition(value);
      break;
    case TweenKind::kMoveWorld:
      static_cast<Node*>(target)->SetPosition(value);
      break;
    case TweenKind::kScale:
      static_cast<Node*>(target)->SetLocalScale(value);
      break;
    case TweenKind::kFade:
      t.alpha->SetAlpha(value.x);
      break;
    case TweenKind::kValue:
      break;
  }
  return true;
}

}  // namespace engine
