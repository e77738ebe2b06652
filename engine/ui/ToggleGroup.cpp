/*
 * Keeps references to the toggles that have joined and turns the rest off when one goes on. Toggle
 * registers on enable, leaves on disable and calls NotifyOn from its Set.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace Engine {

BRAKMOR_REFLECT(ToggleGroup) { type.Field("AllowSwitchOff", &ToggleGroup::AllowSwitchOff); }

void ToggleGroup::Register(Toggle& toggle) {
    std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
    if (std::none_of(toggles_.begin(), toggles_.end(), [&](const Ref<Toggle>& t) { return t.Get() == &toggle; }))
        toggles_.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::NotifyOn(Toggle& toggle) {
    // Works on a copy, because SetIsOn raises events whose handlers may register or unregister
    // toggles. Turning one off does not call NotifyOn again.
    const std::vector<Ref<Toggle>> others = toggles_;
    for (const Ref<Toggle>& t : others)
        if (Toggle* other = t.Get(); other && other != &toggle && other->IsOn()) other->SetIsOn(false);
}

bool ToggleGroup::AnyOn() const { return FirstOn() != nullptr; }

Toggle* ToggleGroup::FirstOn() const {
    for (const Ref<Toggle>& t : toggles_)
        if (Toggle* toggle = t.Get(); toggle && toggle->IsOn()) return toggle;
    return nullptr;
}

}  // namespace Engine
