/*
 * Runs onClick for pointer clicks and direct Click calls, if the button is active and
 * interactable.
 */
#include "engine/ui/button.h"

#include "engine/core/scene.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData& /*event*/) {
  Click();
}

void Button::Click() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke(GetScene());
}

}  // namespace engine
