/*
 * Turns a group's scaled size and a camera into a fraction of the view height, then compares that
 * with the levels' thresholds to choose one; groups also list themselves in a shared registry
 * while they exist.
 */
#include "engine/render/LodGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneNode.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"

namespace Engine {

BRAKMOR_REFLECT(LodLevel) {
    type.Field("ScreenRelativeHeight", &LodLevel::ScreenRelativeHeight).Field("Renderers", &LodLevel::Renderers);
}

BRAKMOR_REFLECT(LodGroup) {
    type.Field("Levels", &LodGroup::Levels)
        .Field("Size", &LodGroup::Size)
        .Field("LocalReferencePoint", &LodGroup::LocalReferencePoint);
}

namespace {
std::vector<LodGroup*>& Registry() {
    static std::vector<LodGroup*> all;
    return all;
}
}  // namespace

LodGroup::LodGroup() { Registry().push_back(this); }

LodGroup::~LodGroup() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<LodGroup*>& LodGroup::All() { return Registry(); }

float LodGroup::ScreenHeightFor(const Camera& camera) const {
    const Vector3 scale = Node().LossyScale();
    // The largest axis counts, and its absolute value keeps mirrored nodes positive.
    const float worldSize = Size * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    float height;
    if (camera.Orthographic) {
        height = worldSize / (2 * std::max(camera.OrthographicSize, 1e-6f));
    } else {
        const float distance = (Node().TransformPoint(LocalReferencePoint) - camera.Node().Position()).Magnitude();
        const float halfTan = Engine::Math::Tan(camera.FieldOfView * Math::Deg2Rad * 0.5f);
        // Size 2 at distance 10 with a 90 degree field of view gives 2 / (2 * 10 * 1) = 0.1; a
        // camera at the reference point gets infinity instead of a division by zero.
        height = distance > 1e-6f ? worldSize / (2 * distance * halfTan) : Math::Infinity;
    }
    return height * QualitySettings::LodBias();
}

int LodGroup::SelectLevel(const Camera& camera) const {
    const float h = ScreenHeightFor(camera);
    // The first match wins, hence the descending order: with heights 0.5 and 0.2, 0.3 selects
    // index 1 and 0.1 selects none.
    for (size_t i = 0; i < Levels.size(); ++i)
        if (h >= Levels[i].ScreenRelativeHeight) return static_cast<int>(i);
    return -1;
}

}  // namespace Engine
