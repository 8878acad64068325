// Input: what the player did this frame, in one place for every reader. Backends (the SDL window,
// tests, the autoplayer) push pointer events and key releases; the frame's input step moves what
// was pushed into "this frame", where components read it until the next frame's input step.
// Screen positions are pixels with the origin at the lower-left corner and y up.
// Needs: the engine, whose input step it becomes when made (Engine::Get<Input>()).
#pragma once

#include <vector>

#include "engine/core/extension.h"
#include "engine/core/math.h"
#include "engine/core/systems.h"

namespace engine {

class Engine;

enum class PointerPhase { kPress, kDrag, kRelease };

/// The pointer id of the mouse; fingers use their touch index, 0 and up. Only the mouse hovers.
inline constexpr int kMousePointerId = -1;

/// One press, move-while-pressed or release of a pointer (mouse button or finger).
struct PointerEvent {
  PointerPhase phase = PointerPhase::kPress;
  Vec2 position;  // screen pixels
  int pointerId = 0;
};

class Input : public EngineExtension, public InputSystem {
 public:
  /// Where the events come from (the window's event pump); called first in every input step.
  class Source {
   public:
    virtual ~Source() = default;
    virtual void Pump(Input& input) = 0;
  };

  /// Told at the end of every input step, once this frame's input is in place (the UI's pointer
  /// event system dispatches from here).
  class Listener {
   public:
    virtual ~Listener() = default;
    virtual void AfterPoll(Input& input) = 0;
  };

  explicit Input(Engine& engine);
  ~Input() override;

  /// Adds or removes a listener (not owned; it removes itself before it goes).
  void AddListener(Listener* listener);
  void RemoveListener(Listener* listener);

  /// Sets the event source (not owned; nullptr for none). The source outlives its attachment.
  void SetSource(Source* source) { source_ = source; }

  /// Queues a pointer event for the next input step.
  void PushPointer(PointerEvent event);
  /// Queues a release of the back key (Escape) for the next input step.
  void PushBackKeyReleased() { pendingBackKey_ = true; }
  /// Queues a pointer move without a press (hover); it only updates the pointer position.
  void PushHover(Vec2 position) {
    pendingHover_ = position;
    hasPendingHover_ = true;
  }

  /// This frame's pointer events, oldest first.
  const std::vector<PointerEvent>& PointerEvents() const { return events_; }
  /// Last known pointer position in screen pixels.
  Vec2 PointerPosition() const { return position_; }
  /// True while a pointer is down.
  bool PointerHeld() const { return held_; }
  /// True in the frame in which the back key was released.
  bool BackKeyReleased() const { return backKey_; }
  /// True when a hover move arrived for this frame; HoverPosition() is then where it ended.
  bool HoverMoved() const { return hoverMoved_; }
  Vec2 HoverPosition() const { return hoverPosition_; }

  /// The frame's input step: pumps the source, then makes the queued input this frame's.
  void Poll() override;

 private:
  Engine& engine_;
  Source* source_ = nullptr;
  std::vector<PointerEvent> pending_;
  std::vector<PointerEvent> events_;
  Vec2 pendingHover_;
  bool hasPendingHover_ = false;
  bool pendingBackKey_ = false;
  bool backKey_ = false;
  bool hoverMoved_ = false;
  Vec2 hoverPosition_;
  std::vector<Listener*> listeners_;
  Vec2 position_;
  bool held_ = false;
};

}  // namespace engine
