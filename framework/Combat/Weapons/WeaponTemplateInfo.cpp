#include "framework/Combat/Weapons/WeaponTemplateInfo.h"

#include <nlohmann/json.hpp>

#include "engine/content/AssetRegistry.h"
#include "framework/Combat/Projectiles/TemplateKinds.h"

namespace KorVane::Combat::Weapons {

namespace {
std::string StringField(const Engine::Template& weaponTemplate, const char* field) {
    const nlohmann::json* weapon = Projectiles::TemplateKinds::RootComponentJson(weaponTemplate, "Weapon");
    if (!weapon) return {};
    const auto value = weapon->find(field);
    return value != weapon->end() && value->is_string() ? value->get<std::string>() : std::string();
}
}  // namespace

std::string WeaponTemplateInfo::Name(const Engine::Template& weaponTemplate) {
    return StringField(weaponTemplate, "Name");
}

Engine::AssetRef<Engine::Sprite> WeaponTemplateInfo::Icon(const Engine::Template& weaponTemplate) {
    const std::string name = StringField(weaponTemplate, "Icon");
    return name.empty() ? nullptr : Engine::AssetRegistry::Find<Engine::Sprite>(name);
}

}  // namespace KorVane::Combat::Weapons
