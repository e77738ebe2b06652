/*
 * Reads a weapon's name and icon from a template's JSON, so nothing has to be built to show them.
 * Of searches the object tree breadth first and fills the result from the first Weapon component
 * it meets.
 */
#include "framework/Combat/Weapons/WeaponTemplateInfo.h"

#include <deque>

#include <nlohmann/json.hpp>

#include "engine/content/AssetRegistry.h"
#include "engine/content/Templates.h"
#include "framework/Combat/Projectiles/TemplateKinds.h"

namespace KorVane::Combat::Weapons {

namespace {
// A missing field and one of another type both give an empty string, so get is not called on a
// value it would throw for.
std::string StringField(const nlohmann::json& component, const char* field) {
    const auto it = component.find(field);
    return it != component.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

std::optional<WeaponTemplateInfo> WeaponTemplateInfo::Of(const Engine::Template& weaponTemplate) {
    // The root's own weapon first, then level by level below it, as the built weapon is found.
    std::deque<const nlohmann::json*> open{&weaponTemplate.Root()};
    while (!open.empty()) {
        // Stays valid after pop_front, because the queue holds pointers into the template's JSON
        // and not the objects themselves.
        const nlohmann::json& object = *open.front();
        open.pop_front();
        if (!object.is_object()) continue;
        if (const nlohmann::json* weapon = Projectiles::TemplateKinds::ComponentJson(object, "Weapon")) {
            WeaponTemplateInfo info;
            info.Name = StringField(*weapon, "Name");
            if (const std::string icon = StringField(*weapon, "Icon"); !icon.empty())
                info.Icon = Engine::AssetRegistry::Find<Engine::Sprite>(icon);
            return info;
        }
        if (const auto children = object.find("children"); children != object.end() && children->is_array())
            for (const nlohmann::json& child : *children) open.push_back(&child);
    }
    return std::nullopt;
}

}  // namespace KorVane::Combat::Weapons
