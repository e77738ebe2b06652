#pragma once
#include "engine/core/Event.h"
#include "engine/ui/UiControl.h"

namespace Engine {

// Raises OnClick when a press is released over it while it is interactable.
class Button : public UiControl, public IPointerClickHandler {
    BRAKMOR_REFLECTED(Button, UiControl)
public:
    Event<> OnClick;
    void PointerClicked(const PointerEvent& e) override;
};

}  // namespace Engine
