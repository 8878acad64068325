// The inside of TweenLibrary: the two pools, the list of top-level tweens in build order, and the
// playback, stopping and building steps. Shared by the library's and the handle's source files.
//
// Re-entrancy: setters and callbacks may build, append and stop tweens while Update walks. Slots
// are therefore always re-fetched by index after a call into user code (a build may grow a pool),
// and each walking step checks that its own slot is still the same live one before going on.
// A function being called is moved out of its slot for the call, so that stopping its own tween
// from inside it never destroys it mid-call.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/slot_table.h"
#include "engine/tween/detail/tween_slots.h"
#include "engine/tween/tween_library.h"

namespace engine {

struct TweenLibrary::Impl {
  /// A tween or sequence as a handle names it: index (kSequenceBit for sequences) and generation.
  struct Entry {
    std::uint32_t index = tween_detail::kNoSlot;
    std::uint32_t generation = 0;
  };
  /// Result of advancing one tween or sequence: whether it completed, and the time left over.
  struct Step {
    bool finished = false;
    float leftover = 0.0f;
  };

  /// Element storage reserved per sequence slot by SetCapacity.
  static constexpr std::size_t kReservedElements = 16;
  /// Most passes one tween or sequence plays in one update (guards very short loops).
  static constexpr int kMaxPassesPerUpdate = 100;
  /// Time short of an end by less than this counts as reaching it, so that frame times summed in
  /// floats (0.25 + 0.2 + 0.05, or fifteen 1/60 s frames) end an element on the frame they should.
  static constexpr float kEndTolerance = 1e-5f;

  explicit Impl(Log& logRef) : log(logRef) {}

  // --- lookup (tween_library.cpp) --------------------------------------------------------------
  tween_detail::PlayState* Find(std::uint32_t index, std::uint32_t generation);
  tween_detail::PlayState* Find(Entry entry) { return Find(entry.index, entry.generation); }

  // --- building (tween_library.cpp) ------------------------------------------------------------
  Entry NewTween(tween_detail::TweenKind kind, const tween_detail::WeakObject& target, Vec3 to,
                 float duration);
  Entry NewSequence();
  void AddTopLevel(Entry entry);
  float CheckedDuration(float seconds, const char* what);
  void Append(Entry sequence, Entry child);
  void AppendElement(Entry sequence, tween_detail::Element element);

  // --- playback (tween_playback.cpp) -----------------------------------------------------------
  void Update(float gameSeconds, float realSeconds);
  Step AdvanceTween(std::uint32_t index, float seconds);
  Step AdvanceSequence(std::uint32_t index, float seconds);
  /// Puts a sequence back at its beginning; nested ones also forget their passes.
  void Rewind(std::uint32_t sequence, bool resetPasses);
  /// Runs a sequence's callback element; false when the sequence is gone afterwards.
  bool RunCallback(std::uint32_t sequence, std::size_t element);
  /// Stops the top-level tween being updated (after a setter or callback threw).
  void StopCurrentRoot();

  // --- stopping (tween_stop.cpp) ---------------------------------------------------------------
  void Kill(Entry entry, bool complete);
  int StopByKey(int key, bool complete);
  /// Brings every property of the tween or sequence to its final value; runs no callbacks.
  void Complete(Entry entry);
  void Free(Entry entry);
  void FreeTween(std::uint32_t index);
  void FreeSequence(std::uint32_t index);
  /// Writes a value to the tween's property (or setter). False when the tween can no longer
  /// play: its target or guard is gone, or the setter stopped it. `inUpdate`: a throwing setter
  /// stops the top-level tween being updated.
  bool Write(std::uint32_t index, Vec3 value, bool inUpdate);
  void CompactTopLevel();

  Log& log;
  SlotTable<tween_detail::TweenSlot> tweens;
  SlotTable<tween_detail::SequenceSlot> sequences;
  std::vector<Entry> topLevel;  // build order; stale and nested entries are dropped lazily
  int topLevelAlive = 0;
  int walking = 0;  // > 0 while topLevel is being walked: do not compact
  bool updating = false;
  Entry currentRoot;
};

}  // namespace engine
