// Pointer events of the UI: what a handler is told about a press, drag, release or click, and the
// handler interfaces a component implements to receive them. The event system (event_system.h)
// finds the topmost target under the pointer and calls the nearest handler at or above it.
// Needs the engine core (weak node handles) and nothing else.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/input/input.h"

namespace engine {

class Node;

/// One pointer (mouse or finger) at the moment of an event. Positions are screen pixels, origin at
/// the lower left, y up.
struct PointerEventData {
  /// kMousePointerId for the mouse, the touch index for a finger.
  int pointerId = 0;
  /// Where the pointer is now.
  Vec2 position;
  /// Where the current press began (the last press when none is held).
  Vec2 pressPosition;
  /// Movement since the pointer's previous event.
  Vec2 delta;
  /// The node that took the press (it had the nearest press or click handler); absent when none
  /// did or once it is destroyed.
  Ref<Node> pointerPress;
  /// The node that takes the drag (the nearest drag handler at the press).
  Ref<Node> pointerDrag;
  /// What the pointer is over now: the topmost UI graphic's node or a world raycaster's hit.
  Ref<Node> hit;
  /// True between the first move of a press and its release.
  bool dragging = false;

  bool IsMouse() const { return pointerId == kMousePointerId; }
};

// Handler interfaces. A component implements any of them next to engine::Component; every
// active, enabled component of the receiving node that implements one is called.

/// The pointer went down over the node or a descendant.
class IPointerDownHandler {
 public:
  virtual void OnPointerDown(const PointerEventData& event) = 0;

 protected:
  virtual ~IPointerDownHandler() = default;
};

/// The pointer that this node's press took went up (wherever it is now).
class IPointerUpHandler {
 public:
  virtual void OnPointerUp(const PointerEventData& event) = 0;

 protected:
  virtual ~IPointerUpHandler() = default;
};

/// Press and release both over this node: a click (a tap).
class IPointerClickHandler {
 public:
  virtual void OnPointerClick(const PointerEventData& event) = 0;

 protected:
  virtual ~IPointerClickHandler() = default;
};

/// The pointer came over the node or a descendant, or left it.
class IPointerEnterHandler {
 public:
  virtual void OnPointerEnter(const PointerEventData& event) = 0;

 protected:
  virtual ~IPointerEnterHandler() = default;
};

class IPointerExitHandler {
 public:
  virtual void OnPointerExit(const PointerEventData& event) = 0;

 protected:
  virtual ~IPointerExitHandler() = default;
};

/// The first move of a press whose drag this node takes.
class IBeginDragHandler {
 public:
  virtual void OnBeginDrag(const PointerEventData& event) = 0;

 protected:
  virtual ~IBeginDragHandler() = default;
};

/// Every move of a press whose drag this node takes, the first included.
class IDragHandler {
 public:
  virtual void OnDrag(const PointerEventData& event) = 0;

 protected:
  virtual ~IDragHandler() = default;
};

/// The release of a press whose drag this node took, after at least one move.
class IEndDragHandler {
 public:
  virtual void OnEndDrag(const PointerEventData& event) = 0;

 protected:
  virtual ~IEndDragHandler() = default;
};

/// The node became, or stopped being, the event system's selected node.
class ISelectHandler {
 public:
  virtual void OnSelect() = 0;

 protected:
  virtual ~ISelectHandler() = default;
};

class IDeselectHandler {
 public:
  virtual void OnDeselect() = 0;

 protected:
  virtual ~IDeselectHandler() = default;
};

}  // namespace engine
