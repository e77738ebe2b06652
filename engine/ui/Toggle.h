#pragma once
#include "engine/core/Event.h"
#include "engine/ui/UiControl.h"

namespace Engine {

class ToggleGroup;

// An on/off control. Its check graphic is enabled while on. In a group, turning one toggle on
// turns the others off.
class Toggle : public UiControl, public IPointerClickHandler {
    BRAKMOR_REFLECTED(Toggle, UiControl)
public:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    Ref<Graphic> CheckGraphic;

    bool IsOn() const { return isOn_; }
    // Raises OnValueChanged when the value changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    Event<bool> OnValueChanged;

    ToggleGroup* Group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    void PointerClicked(const PointerEvent& e) override;

    static void DeclareFields(TypeBuilder<Toggle>& type);

private:
    void Set(bool value, bool notify);
    void ShowCheck();

    bool isOn_ = true;
    Ref<ToggleGroup> group_;
    Ref<ToggleGroup> registeredWith_;
};

}  // namespace Engine
