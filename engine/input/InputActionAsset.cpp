/*
 * Reads action maps from JSON into plain definitions and registers that reader as an asset kind.
 * The registered loader calls FromJson, which walks the maps and hands each action to ReadAction.
 * Parsing of maps and actions is all or nothing: the first malformed one sets the error text,
 * which is logged with the origin, and the caller gets null. Binding paths stay text here; they
 * are parsed when an InputAction is built from the definition.
 */
#include "engine/input/InputActionAsset.h"

#include <nlohmann/json.hpp>

#include "engine/content/AssetRegistry.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

// Fills `out` while it reads, so after a false return it may be half filled and has to be dropped.
// The comma expressions store the message in `error` first and then yield false.
bool ReadAction(const nlohmann::json& a, InputActionDefinition& out, std::string& error) {
    if (!a.is_object() || !a.contains("Name") || !a["Name"].is_string())
        return error = "an action needs a \"Name\"", false;
    out.name = a["Name"].get<std::string>();
    // An action without a type is a button.
    const std::string type = a.value("Type", std::string("Button"));
    if (type == "Button")
        out.type = InputActionType::Button;
    else if (type == "Value")
        out.type = InputActionType::Value;
    else if (type == "PassThrough")
        out.type = InputActionType::PassThrough;
    else
        return error = "action '" + out.name + "' has an unknown type '" + type + "'", false;
    if (auto it = a.find("InitialStateCheck"); it != a.end()) {
        if (!it->is_boolean())
            return error = "action '" + out.name + "': InitialStateCheck must be true or false", false;
        out.initialStateCheck = it->get<bool>();
    }
    if (auto it = a.find("Bindings"); it != a.end()) {
        if (!it->is_array()) return error = "action '" + out.name + "': Bindings must be an array", false;
        for (const auto& b : *it) {
            if (!b.is_string()) return error = "action '" + out.name + "': a binding must be a path string", false;
            out.bindings.push_back(b.get<std::string>());
        }
    }
    return true;
}

}  // namespace

std::shared_ptr<InputActionAsset> InputActionAsset::FromJson(const nlohmann::json& definition,
                                                             const std::string& origin) {
    auto asset = std::make_shared<InputActionAsset>();
    std::string error;
    // Captures `error` by reference, so it logs the message assigned just before the call in the
    // same return statement.
    const auto fail = [&] {
        Log::Error(origin + ": " + error);
        return nullptr;
    };
    if (!definition.is_object() || !definition.contains("Maps") || !definition["Maps"].is_array())
        return error = "input actions need \"Maps\"", fail();
    // Schemes are read leniently: a missing or non-array list and entries that are not strings are
    // skipped without an error.
    if (auto it = definition.find("ControlSchemes"); it != definition.end() && it->is_array())
        for (const auto& s : *it)
            if (s.is_string()) asset->controlSchemes.push_back(s.get<std::string>());
    for (const auto& m : definition["Maps"]) {
        if (!m.is_object() || !m.contains("Name") || !m["Name"].is_string())
            return error = "a map needs a \"Name\"", fail();
        InputActionMapDefinition map;
        map.name = m["Name"].get<std::string>();
        // A map without "Actions" is accepted and stays empty.
        if (auto it = m.find("Actions"); it != m.end()) {
            if (!it->is_array()) return error = "map '" + map.name + "': Actions must be an array", fail();
            for (const auto& a : *it) {
                InputActionDefinition action;
                if (!ReadAction(a, action, error)) return fail();
                map.actions.push_back(std::move(action));
            }
        }
        asset->maps.push_back(std::move(map));
    }
    return asset;
}

namespace {
// The variable exists only so that its initializer runs during static initialization and registers
// the kind before it is needed by name.
[[maybe_unused]] const bool registered = [] {
    AssetRegistry::RegisterKind(
        "InputActionAsset", [](const nlohmann::json& def, FieldResolver& r) -> std::shared_ptr<Asset> {
            auto asset = InputActionAsset::FromJson(def, "input actions '" + def.value("name", std::string()) + "'");
            // FromJson has already logged the precise reason; this also reports the failure to the
            // resolver.
            if (!asset) r.Error("the input actions cannot be read");
            return asset;
        });
    return true;
}();
}  // namespace

}  // namespace Engine
