/*
 * Builds one live action for each definition and switches them as a group.
 */
#include "engine/input/InputActionMap.h"

#include "engine/input/InputActionAsset.h"

namespace Engine {

InputActionMap::InputActionMap(const InputActionMapDefinition& definition) : name_(definition.name) {
    for (const auto& a : definition.actions) actions_.push_back(std::make_unique<InputAction>(a));
}

void InputActionMap::Enable() {
    enabled_ = true;
    for (auto& a : actions_) a->Enable();
}

void InputActionMap::Disable() {
    enabled_ = false;
    for (auto& a : actions_) a->Disable();
}

// Compares names exactly, case included; among duplicates the first in definition order wins, and
// null means no match.
InputAction* InputActionMap::FindAction(std::string_view name) const {
    for (const auto& a : actions_)
        if (a->Name() == name) return a.get();
    return nullptr;
}

}  // namespace Engine
