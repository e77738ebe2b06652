/*
 * Passes pointer clicks on to OnClick while the button is active, enabled and interactable.
 */
#include "engine/ui/Button.h"

namespace Engine {

BRAKMOR_REFLECT(Button) {}

void Button::PointerClicked(const PointerEvent&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    OnClick.Invoke();
}

}  // namespace Engine
