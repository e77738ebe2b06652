#pragma once
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Engine {
class Template;
struct TypeInfo;
}  // namespace Engine

namespace KorVane::Combat::Projectiles {

// Reads of a template's objects without building it.
class TemplateKinds {
public:
    // The reflected kind of the first root component that is (or derives from) the kind
    // named `kind`; null when there is none or no kind of that name is known.
    static const Engine::TypeInfo* FindRootComponent(const Engine::Template& t, std::string_view kind);
    // That component's description as the template gives it; null when there is none.
    static const nlohmann::json* RootComponentJson(const Engine::Template& t, std::string_view kind);
    // The same for one object of a template (the root or any object below it).
    static const nlohmann::json* ComponentJson(const nlohmann::json& object, std::string_view kind);
    // A float field of the root's component as the template sets it, else `fallback`.
    static float RootComponentFloat(const Engine::Template& t, std::string_view kind, std::string_view field,
                                    float fallback);
};

}  // namespace KorVane::Combat::Projectiles
