/*
 * Keeps an on/off value, its check graphic and its group membership in step. A click goes through
 * PointerClicked and SetIsOn to Set, which stores the value, shows it, has the group turn the
 * others off and then raises the event. group_ is the chosen group, while registeredWith_ is the
 * one joined while enabled; Set and the click rule use the second.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace Engine {

BRAKMOR_REFLECT(Toggle) { Toggle::DeclareFields(type); }

void Toggle::DeclareFields(TypeBuilder<Toggle>& type) {
    type.Field("IsOn", &Toggle::isOn_);
    type.Field("CheckGraphic", &Toggle::CheckGraphic);
    type.Field("Group", &Toggle::group_);
}

void Toggle::OnCreate() {
    UiControl::OnCreate();
    ShowCheck();
}

void Toggle::OnEnable() {
    UiControl::OnEnable();
    SetGroup(group_.Get());
    ShowCheck();
}

void Toggle::OnDisable() {
    UiControl::OnDisable();
    if (ToggleGroup* g = registeredWith_.Get()) g->Unregister(*this);
    registeredWith_ = nullptr;
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = registeredWith_.Get()) g->Unregister(*this);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = registeredWith_.Get(); old && old != group) old->Unregister(*this);
    group_ = group;
    registeredWith_ = nullptr;
    if (group && Created() && IsActiveAndEnabled()) {
        // A second toggle that comes up on in a group that already has one on goes off.
        if (isOn_ && group->AnyOn() && group->FirstOn() != this) Set(false, false);
        group->Register(*this);
        registeredWith_ = group;
    }
}

void Toggle::SetIsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool notify) {
    if (value == isOn_) return;
    ToggleGroup* group = registeredWith_.Get();
    // Stored before the group and the listeners run, so a handler that sets the same value again
    // returns at the check above.
    isOn_ = value;
    ShowCheck();
    if (value && group) group->NotifyOn(*this);
    // Passes the field, not the argument, since a handler run through the group may have changed
    // it meanwhile.
    if (notify) OnValueChanged.Invoke(isOn_);
}

void Toggle::ShowCheck() {
    if (Graphic* g = CheckGraphic.Get()) g->SetEnabled(isOn_);
}

void Toggle::PointerClicked(const PointerEvent&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    // In a group that must keep one on, clicking the one that is on changes nothing.
    ToggleGroup* group = registeredWith_.Get();
    if (isOn_ && group && !group->AllowSwitchOff) return;
    SetIsOn(!isOn_);
}

}  // namespace Engine
