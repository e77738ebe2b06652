/*
 * Keeps a list of the lights that exist, filled by the constructor and emptied by the destructor,
 * from which ActiveSun picks the one to light with.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/SceneNode.h"
#include "engine/render/RenderSettings.h"

namespace Engine {

BRAKMOR_REFLECT(Light) {
    type.Field("Type", &Light::Type)
        .Field("Color", &Light::LightColor)
        .Field("Intensity", &Light::Intensity)
        .Field("CastShadows", &Light::CastShadows);
}

namespace {
std::vector<Light*>& Registry() {
    static std::vector<Light*> all;
    return all;
}
bool Usable(const Light* l) { return l && l->Created() && l->IsActiveAndEnabled(); }
}  // namespace

Light::Light() { Registry().push_back(this); }

Light::~Light() {
    auto& all = Registry();
    // A pointer left behind here could be dereferenced by the next ActiveSun search.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

Vector3 Light::Direction() const { return Node().Forward(); }

Light* Light::ActiveSun() {
    if (Light* chosen = RenderSettings::Sun(); Usable(chosen)) return chosen;
    // Runs in construction order, so the earliest usable directional light wins.
    for (Light* l : Registry())
        if (Usable(l) && l->Type == LightType::Directional) return l;
    return nullptr;
}

}  // namespace Engine
