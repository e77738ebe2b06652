#include "framework/Combat/Weapons/WeaponTemplateInfo.h"

#include <deque>

#include <nlohmann/json.hpp>

#include "engine/content/AssetRegistry.h"
#include "engine/content/Templates.h"
#include "engine/core/Reflection.h"
#include "framework/Combat/Weapons/Weapon.h"

namespace KorVane::Combat::Weapons {

namespace {
bool IsWeaponKind(const nlohmann::json& component) {
    if (!component.is_object() || !component.contains("type") || !component["type"].is_string()) return false;
    const Engine::TypeInfo* kind = Engine::TypeRegistry::Find(component["type"].get<std::string>());
    const Engine::TypeInfo* weapon = Engine::TypeRegistry::Find(typeid(Weapon));
    return kind && weapon && kind->IsA(*weapon);
}

std::string StringField(const nlohmann::json& component, const char* field) {
    const auto it = component.find(field);
    return it != component.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

std::optional<WeaponTemplateInfo> WeaponTemplateInfo::Of(const Engine::Template& weaponTemplate) {
    // The root's own weapon first, then level by level below it.
    std::deque<const nlohmann::json*> open{&weaponTemplate.Root()};
    while (!open.empty()) {
        const nlohmann::json& object = *open.front();
        open.pop_front();
        if (!object.is_object()) continue;
        if (const auto components = object.find("components"); components != object.end() && components->is_array())
            for (const nlohmann::json& component : *components) {
                if (!IsWeaponKind(component)) continue;
                WeaponTemplateInfo info;
                info.Name = StringField(component, "Name");
                if (const std::string icon = StringField(component, "Icon"); !icon.empty())
                    info.Icon = Engine::AssetRegistry::Find<Engine::Sprite>(icon);
                return info;
            }
        if (const auto children = object.find("children"); children != object.end() && children->is_array())
            for (const nlohmann::json& child : *children) open.push_back(&child);
    }
    return std::nullopt;
}

}  // namespace KorVane::Combat::Weapons
