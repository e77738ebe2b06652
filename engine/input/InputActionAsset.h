#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Asset.h"
#include "engine/input/InputAction.h"

namespace Engine {

struct InputActionMapDefinition {
    std::string name;
    std::vector<InputActionDefinition> actions;
};

// Action maps as content describes them (kind "InputActionAsset" in assets/data):
//   {"kind": "InputActionAsset", "name": "InputActions",
//    "ControlSchemes": ["Keyboard&Mouse", "Touch"],
//    "Maps": [{"Name": "Game", "Actions": [
//      {"Name": "Tap", "Type": "Button", "InitialStateCheck": true,
//       "Bindings": ["<Mouse>/leftButton", "<Touchscreen>/primaryTouch/press"]}]}]}
// Type is "Button", "Value" or "PassThrough". Live actions come from an InputActionSet.
class InputActionAsset : public Asset {
public:
    std::vector<InputActionMapDefinition> maps;
    std::vector<std::string> controlSchemes;

    // Null with a logged error (naming `origin`) when the definition cannot be read.
    static std::shared_ptr<InputActionAsset> FromJson(const nlohmann::json& definition, const std::string& origin);
};

}  // namespace Engine
