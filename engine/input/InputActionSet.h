#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/input/InputActionMap.h"

namespace Engine {

class InputActionAsset;

// A live copy of an asset's action maps: its own phases, values and callbacks. Every live set
// receives the input system's events; its maps start disabled.
class InputActionSet {
public:
    explicit InputActionSet(const InputActionAsset& asset);
    ~InputActionSet();
    InputActionSet(const InputActionSet&) = delete;
    InputActionSet& operator=(const InputActionSet&) = delete;

    InputActionMap* FindMap(std::string_view name) const;
    // "Map/Action", or the first action of that name in any map.
    InputAction* FindAction(std::string_view path) const;
    void Enable();
    void Disable();
    const std::vector<std::unique_ptr<InputActionMap>>& Maps() const { return maps_; }

    // Every live set, oldest first.
    static const std::vector<InputActionSet*>& Live();

private:
    std::vector<std::unique_ptr<InputActionMap>> maps_;
};

}  // namespace Engine
