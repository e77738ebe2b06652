#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/StateColors.h"
#include "engine/ui/PointerHandlers.h"

namespace Engine {

class Graphic;

enum class ControlState : uint8_t { Normal, Highlighted, Pressed, Selected, Disabled };

// Base of the controls: an interactable flag (combined with the canvas groups above) and the
// colour tint of its target graphic for each state.
class UiControl : public Component,
                  public IPointerEnterHandler,
                  public IPointerExitHandler,
                  public IPointerDownHandler,
                  public IPointerUpHandler {
    BRAKMOR_REFLECTED(UiControl, Component)
public:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    StateColors Colors;
    // The graphic tinted by the state; the graphic on the same object when none is set.
    Ref<Graphic> TargetGraphic;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // The own flag and every canvas group above.
    bool IsInteractable() const;

    ControlState CurrentState() const;
    // The tint the target graphic fades to in `state`.
    Color StateColor(ControlState state) const;

    void PointerEntered(const PointerEvent& e) override;
    void PointerExited(const PointerEvent& e) override;
    void PointerPressed(const PointerEvent& e) override;
    void PointerReleased(const PointerEvent& e) override;

    // Shows the current state (after the selection changed elsewhere).
    void RefreshState() { RefreshVisual(false); }

    bool IsHovered() const { return hovered_; }
    bool IsPressed() const { return pressed_; }

    static void DeclareFields(TypeBuilder<UiControl>& type);

protected:
    // Re-evaluates the state; fades unless `instant`.
    void RefreshVisual(bool instant);

private:
    bool interactable_ = true;
    bool hovered_ = false;
    bool pressed_ = false;
    ControlState shown_ = ControlState::Normal;
    Color shownColor_ = Color::White();
    bool shownValid_ = false;
    Color fadeFrom_ = Color::White();
    Color fadeTo_ = Color::White();
    float fadeElapsed_ = 0;
    float fadeLength_ = 0;
};

}  // namespace Engine
