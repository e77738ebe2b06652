/*
 * Declares a map that owns its live actions and keeps an enabled flag beside them.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputAction.h"

namespace Engine {

struct InputActionMapDefinition;

// A named group of actions enabled and disabled together.
class InputActionMap {
public:
    explicit InputActionMap(const InputActionMapDefinition& definition);

    const std::string& Name() const { return name_; }
    bool Enabled() const { return enabled_; }
    void Enable();
    void Disable();
    InputAction* FindAction(std::string_view name) const;
    const std::vector<std::unique_ptr<InputAction>>& Actions() const { return actions_; }

private:
    std::string name_;
    // Follows calls on the map only; enabling or disabling a single action leaves it unchanged.
    bool enabled_ = false;
    // Held by pointer because InputAction can be neither copied nor moved.
    std::vector<std::unique_ptr<InputAction>> actions_;
};

}  // namespace Engine
