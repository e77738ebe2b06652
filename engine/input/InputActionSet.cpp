/*
 * Builds live maps from an asset and keeps a process-wide list of the existing sets. Construction
 * appends a set and destruction erases it, which keeps the list in order of age.
 */
#include "engine/input/InputActionSet.h"

#include <algorithm>

#include "engine/input/InputActionAsset.h"

namespace Engine {

namespace {
std::vector<InputActionSet*>& LiveSets() {
    // Created on first use, so a set built during static initialization already finds the list.
    static std::vector<InputActionSet*> sets;
    return sets;
}
}  // namespace

const std::vector<InputActionSet*>& InputActionSet::Live() { return LiveSets(); }

InputActionSet::InputActionSet(const InputActionAsset& asset) {
    for (const auto& m : asset.maps) maps_.push_back(std::make_unique<InputActionMap>(m));
    LiveSets().push_back(this);
}

InputActionSet::~InputActionSet() { std::erase(LiveSets(), this); }

InputActionMap* InputActionSet::FindMap(std::string_view name) const {
    for (const auto& m : maps_)
        if (m->Name() == name) return m.get();
    return nullptr;
}

InputAction* InputActionSet::FindAction(std::string_view path) const {
    // Splits at the first slash: "Game/Tap" looks for "Tap" in "Game" only, without falling back
    // to other maps.
    if (const auto slash = path.find('/'); slash != std::string_view::npos) {
        const InputActionMap* map = FindMap(path.substr(0, slash));
        return map ? map->FindAction(path.substr(slash + 1)) : nullptr;
    }
    for (const auto& m : maps_)
        if (InputAction* a = m->FindAction(path)) return a;
    return nullptr;
}

void InputActionSet::Enable() {
    for (auto& m : maps_) m->Enable();
}

void InputActionSet::Disable() {
    for (auto& m : maps_) m->Disable();
}

}  // namespace Engine
