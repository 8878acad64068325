// EventSystem: turns the frame's pointer input into UI events. Once per frame, right after the
// input step, it takes engine::Input's pointer events in order and, per pointer (mouse or finger):
//   press    hit-tests the point (UI graphics topmost first, then the extra raycasters for the
//            world), sends OnPointerDown to the nearest press handler at or above the hit node;
//            that node (or, without a press handler, the nearest click handler) takes the press,
//            and the nearest drag handler takes the drag;
//   drag     each move while pressed: OnBeginDrag on the first, then OnDrag, to the drag's taker;
//   release  OnPointerUp to the press's taker, OnPointerClick to it when the release is over the
//            same node's click handler, then OnEndDrag when there was a drag.
// Drag and release go to the nodes that took the press wherever the pointer is; a taker destroyed
// or deactivated meanwhile just gets nothing. Enter and exit follow the pointer: a finger is over
// things only while it is down, the mouse also while it hovers. Pressing deselects the selected
// node unless the press lands on it. A handler's failure is logged as an exception entry and the
// dispatch goes on.
// It exists once made with engine.Get<EventSystem>(): a Selectable's Awake makes it, a scene whose
// only handlers are plain components makes it itself.
// Needs: engine::Input (made on first use), the scene, the canvas layout.
#pragma once

#include <vector>

#include "engine/core/extension.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/input/input.h"
#include "engine/ui/graphic_raycast.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class Engine;
class Node;

/// Finds what a pointer is over below the UI (world colliders, for example).
class PointerRaycaster {
 public:
  virtual ~PointerRaycaster() = default;
  /// The node hit at `screenPosition` (pixels, origin lower left), or nullptr. Asked only where no
  /// UI graphic is hit.
  virtual Node* Raycast(Vec2 screenPosition) = 0;
};

class EventSystem : public EngineExtension, private Input::Listener {
 public:
  explicit EventSystem(Engine& engine);
  ~EventSystem() override;

  /// Adds a raycaster asked after the UI: higher `priority` first, equal ones in the order added;
  /// the first hit wins. Not owned: it is removed (RemoveRaycaster) before it goes.
  void AddRaycaster(PointerRaycaster* raycaster, int priority = 0);
  void RemoveRaycaster(PointerRaycaster* raycaster);

  /// The node a press at `screenPosition` would hit (before looking for handlers), or nullptr.
  Node* Raycast(Vec2 screenPosition);

  /// The selected node (the interactable selectable pressed last), or nullptr.
  Node* Selected() const { return selected_.Get(); }
  /// Makes `node` the selected node (nullptr: none): OnDeselect to the old one, then OnSelect to
  /// the new. A selection asked for from inside OnSelect or OnDeselect is refused with a warning.
  void SetSelected(Node* node);

  /// True while pointer `pointerId` is down.
  bool IsPointerDown(int pointerId) const;

 private:
  struct Pointer {
    PointerEventData data;
    bool down = false;
    Ref<Node> hoverTarget;            // what the hovered chain was built from
    std::vector<Ref<Node>> hovered;   // nodes the pointer entered, deepest first
    std::vector<Ref<Node>> previous;  // the chain before the last change (storage kept)
  };
  struct Raycaster {
    PointerRaycaster* raycaster;
    int priority;
  };

  void AfterPoll(Input& input) override;
  Pointer& PointerFor(int pointerId);
  /// Sets aside the entry of a lifted finger; a later finger reuses it and its lists' storage.
  void RetireFinger(int pointerId);
  void Press(Pointer& pointer, Vec2 position);
  void Move(Pointer& pointer, Vec2 position);
  void Release(Pointer& pointer, Vec2 position, bool mayClick);
  void Hover(Pointer& pointer, Node* target);
  template <class I, class Call>
  bool Send(Node* node, Call call);

  Engine& engine_;
  Input& input_;
  std::vector<Pointer> pointers_;
  std::vector<Pointer> spare_;  // entries of lifted fingers, kept for their storage
  std::vector<Raycaster> raycasters_;
  GraphicRaycaster graphics_;
  Ref<Node> selected_;
  bool selecting_ = false;
  bool mouseSeen_ = false;
};

}  // namespace engine
