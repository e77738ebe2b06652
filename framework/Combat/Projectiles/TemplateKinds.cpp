/*
 * Answers questions about a template from its JSON alone, without creating objects. The public
 * reads all end in one search through an object's "components" array, which resolves each type
 * name in the type registry and stops at the first that is or derives from the wanted kind.
 */
#include "framework/Combat/Projectiles/TemplateKinds.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/Templates.h"
#include "engine/core/Reflection.h"

namespace KorVane::Combat::Projectiles {

namespace {
// Writes the type only on a match, so callers must set it to null beforehand.
const nlohmann::json* FindComponent(const nlohmann::json& object, std::string_view kind,
                                    const Engine::TypeInfo** type) {
    const Engine::TypeInfo* wanted = Engine::TypeRegistry::Find(kind);
    if (!wanted || !object.is_object()) return nullptr;
    const auto components = object.find("components");
    if (components == object.end() || !components->is_array()) return nullptr;
    for (const nlohmann::json& c : *components) {
        if (!c.is_object()) continue;
        const auto name = c.find("type");
        // A malformed entry or an unregistered type name is passed over, and the search goes on.
        if (name == c.end() || !name->is_string()) continue;
        const Engine::TypeInfo* info = Engine::TypeRegistry::Find(name->get<std::string>());
        if (info && info->IsA(*wanted)) {
            *type = info;
            return &c;
        }
    }
    return nullptr;
}
}  // namespace

const Engine::TypeInfo* TemplateKinds::FindRootComponent(const Engine::Template& t, std::string_view kind) {
    const Engine::TypeInfo* type = nullptr;
    FindComponent(t.Root(), kind, &type);
    return type;
}

const nlohmann::json* TemplateKinds::RootComponentJson(const Engine::Template& t, std::string_view kind) {
    return ComponentJson(t.Root(), kind);
}

const nlohmann::json* TemplateKinds::ComponentJson(const nlohmann::json& object, std::string_view kind) {
    const Engine::TypeInfo* type = nullptr;
    return FindComponent(object, kind, &type);
}

float TemplateKinds::RootComponentFloat(const Engine::Template& t, std::string_view kind, std::string_view field,
                                        float fallback) {
    const nlohmann::json* component = RootComponentJson(t, kind);
    if (!component) return fallback;
    const auto value = component->find(field);
    // Whole numbers count too, so 5 reads as 5.0, while a missing field or a quoted "5" gives the
    // fallback.
    return value != component->end() && value->is_number() ? value->get<float>() : fallback;
}

}  // namespace KorVane::Combat::Projectiles
