// Button: a Selectable that clicks. A press and a release over the same button, while it is
// active and interactable, runs the listeners of onClick; a non-interactable button shows the
// disabled colour and does not click, though its press step (OnPointerDown) still runs.
// Needs: the event system, through Selectable.
#pragma once

#include "engine/ui/click_event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Button() = default;
  /// Copies keep the settings and the message listeners of onClick (see click_event.h).
  Button(const Button& other) = default;

  ClickEvent onClick;

  void OnPointerClick(const PointerEventData& event) override;

  /// Clicks as a tap would: runs onClick when active and interactable; else nothing.
  void Click();
};

}  // namespace engine
