// Selectable: the base of UI controls that react to the pointer (Button). It keeps a visual state
//   disabled     not interactable (own flag, or an enclosing CanvasGroup forbids it);
//   pressed      a pointer that went down on it is still down;
//   selected     it is the event system's selected node (pressed last, while interactable);
//   highlighted  the mouse is over it;
//   normal       none of these;
// (checked in that order) and plays the state's transition whenever the state is evaluated: with
// the colour-tint transition its target graphic's tint cross-fades to the state's colour of
// `colors` times colorMultiplier, over fadeDuration seconds of real time, so that it plays while
// the game's time scale is 0. Subclasses override the press step (OnPointerDown) and the
// transition step (DoStateTransition); a non-interactable control still gets its pointer events.
// Needs: the event system (made on the first Awake) and the tint fades.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class Graphic;

enum class SelectionState { kNormal, kHighlighted, kPressed, kSelected, kDisabled };

/// The colours of a colour-tint transition, one per state, and how they are played.
struct ColorBlock {
  Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
  Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
  Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
  Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
  /// Multiplies every channel of the state colour (1 to 5 in the usual settings).
  float colorMultiplier = 1.0f;
  /// Seconds of real time a tint takes to reach a new state's colour.
  float fadeDuration = 0.1f;

  /// The colour for `state`, without the multiplier.
  Color ColorFor(SelectionState state) const;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class Transition { kNone, kColorTint };

  Selectable() = default;
  /// Copies keep the settings (remapped target graphic included), not the pointer state.
  Selectable(const Selectable& other);

  Transition transition = Transition::kColorTint;
  ColorBlock colors;
  /// The graphic the colour tint plays on; when absent at Awake, the graphic on the same node.
  Ref<Graphic> targetGraphic;

  /// The own interactable flag; changing it plays the transition to the new state.
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  /// The own flag and every enabled CanvasGroup above allow interaction.
  bool IsInteractable() const;

  /// The state as it stands now (see the header comment).
  SelectionState CurrentSelectionState() const;
  /// A pointer that went down on it is down, and it is interactable.
  bool IsPressed() const;

  /// Makes this node the event system's selected node.
  void Select();
  /// Evaluates the state and plays its transition (not instantly). For changes the control cannot
  /// see itself, such as a CanvasGroup's interactable flag.
  void RefreshState();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Pointer steps; overrides call the base to keep the state right.
  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  void OnPointerEnter(const PointerEventData& event) override;
  void OnPointerExit(const PointerEventData& event) override;
  void OnSelect() override;
  void OnDeselect() override;

 protected:
  /// Plays the visual change to `state`: the base tints the target graphic (colour tint only),
  /// at once when `instant`.
  virtual void DoStateTransition(SelectionState state, bool instant);

 private:
  void EvaluateAndTransition(bool instant);

  bool interactable_ = true;
  bool pointerDown_ = false;
  bool pointerInside_ = false;
  bool hasSelection_ = false;
};

}  // namespace engine
