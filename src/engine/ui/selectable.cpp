/*
 * Turns pointer, selection and enable callbacks into a few flags, derives one visual state from
 * them and plays its tint. The pointer and selection handlers update their flag first and then
 * call EvaluateAndTransition, which hands the result of CurrentSelectionState to the virtual
 * DoStateTransition. The event system owns the selection; hasSelection_ is a local copy kept by
 * OnSelect and OnDeselect and read again in OnEnable.
 */
#include "engine/ui/selectable.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/tint_fade.h"

namespace engine {

Color ColorBlock::ColorFor(SelectionState state) const {
  switch (state) {
    case SelectionState::kNormal:
      return normalColor;
    case SelectionState::kHighlighted:
      return highlightedColor;
    case SelectionState::kPressed:
      return pressedColor;
    case SelectionState::kSelected:
      return selectedColor;
    case SelectionState::kDisabled:
      return disabledColor;
  }
  return normalColor;
}

// The pointer and selection flags are left out of the list, so they start false even when the
// source is pressed. A new setting has to be added here, or copies lose it.
Selectable::Selectable(const Selectable& other)
    : Component(other),
      IPointerDownHandler(other),
      IPointerUpHandler(other),
      IPointerEnterHandler(other),
      IPointerExitHandler(other),
      ISelectHandler(other),
      IDeselectHandler(other),
      transition(other.transition),
      colors(other.colors),
      targetGraphic(other.targetGraphic),
      interactable_(other.interactable_) {}

void Selectable::SetInteractable(bool interactable) {
  if (interactable_ == interactable) return;
  interactable_ = interactable;
  if (!interactable_) {
    EventSystem* events = GetEngine().Find<EventSystem>();
    // Only a selection held by this very node is cleared; another control's selection stays.
    if (events != nullptr && events->Selected() == &GetNode()) events->SetSelected(nullptr);
  }
  RefreshState();
}

bool Selectable::IsInteractable() const {
  return interactable_ && CanvasGroup::GroupsAllowInteraction(GetNode());
}

SelectionState Selectable::CurrentSelectionState() const {
  if (!IsInteractable()) return SelectionState::kDisabled;
  if (pointerDown_) return SelectionState::kPressed;
  if (hasSelection_) return SelectionState::kSelected;
  if (pointerInside_) return SelectionState::kHighlighted;
  return SelectionState::kNormal;
}

bool Selectable::IsPressed() const {
  return IsActiveAndEnabled() && IsInteractable() && pointerDown_;
}

void Selectable::Select() {
  if (!IsActiveAndEnabled()) return;
  GetEngine().Get<EventSystem>().SetSelected(&GetNode());
}

void Selectable::RefreshState() {
  EvaluateAndTransition(false);
}

void Selectable::Awake() {
  // Pointer events need the event system; a control in the scene is reason enough to make it.
  GetEngine().Get<EventSystem>();
  if (!targetGraphic) targetGraphic = GetNode().GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  EventSystem* events = GetEngine().Find<EventSystem>();
  // OnDisable cleared the flag and the selection may have moved since, so it is read again before
  // the state is evaluated.
  hasSelection_ = events != nullptr && events->Selected() == &GetNode();
  EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
  // Cleared so that a control enabled again does not come back pressed or highlighted from an
  // earlier pointer.
  pointerDown_ = false;
  pointerInside_ = false;
  hasSelection_ = false;
  EventSystem* events = GetEngine().Find<EventSystem>();
  if (events != nullptr && events->Selected() == &GetNode()) events->SetSelected(nullptr);
  // Leave the graphic untinted while the control is off.
  if (transition == Transition::kColorTint) {
    // Zero seconds takes the immediate path of TintFades::CrossFade, which also kills a fade still
    // running on this graphic.
    if (Graphic* graphic = targetGraphic.Get()) CrossFadeTint(*graphic, Color{}, 0.0f);
  }
}

void Selectable::OnPointerDown(const PointerEventData& /*event*/) {
  // A non-interactable control is not selected but still records the press, so it can show as
  // pressed if interaction is allowed again while the pointer is held.
  if (IsInteractable()) Select();
  pointerDown_ = true;
  EvaluateAndTransition(false);
}

void Selectable::OnPointerUp(const PointerEventData& /*event*/) {
  pointerDown_ = false;
  EvaluateAndTransition(false);
}

void Selectable::OnPointerEnter(const PointerEventData& event) {
  // Only the mouse highlights: a finger is over a control only while it presses it.
  if (!event.IsMouse()) return;
  pointerInside_ = true;
  EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(const PointerEventData& event) {
  if (!event.IsMouse()) return;
  pointerInside_ = false;
  EvaluateAndTransition(false);
}

void Selectable::OnSelect() {
  hasSelection_ = true;
  EvaluateAndTransition(false);
}

void Selectable::OnDeselect() {
  hasSelection_ = false;
  EvaluateAndTransition(false);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  if (transition != Transition::kColorTint) return;
  Graphic* graphic = targetGraphic.Get();
  if (graphic == nullptr) return;
  const Color c = colors.ColorFor(state);
  const float m = colors.colorMultiplier;
  // The multiplier scales alpha too, and nothing is clamped here: alpha 0.5 with a multiplier of 2
  // becomes 1.
  CrossFadeTint(*graphic, {c.r * m, c.g * m, c.b * m, c.a * m},
                instant ? 0.0f : colors.fadeDuration);
}

void Selectable::EvaluateAndTransition(bool instant) {
  // A change made while the control is off alters only the flags; OnEnable catches up with the
  // visuals.
  if (!IsActiveAndEnabled()) return;
  DoStateTransition(CurrentSelectionState(), instant);
}

}  // namespace engine
