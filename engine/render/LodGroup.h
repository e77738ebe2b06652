#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector3.h"
#include "engine/render/RendererComponent.h"

namespace Engine {

class Camera;

// One level of detail: shown while the group's height on screen (a fraction of the view
// height, times the global bias) is at least ScreenRelativeHeight.
struct LodLevel {
    BRAKMOR_RECORD(LodLevel)

public:
    float ScreenRelativeHeight = 0;
    std::vector<Ref<RendererComponent>> Renderers;
};

// Shows one level of its renderers by the group's size on screen; below the last level's
// height nothing is shown. Levels go from most to least detailed (descending heights).
class LodGroup : public Component {
    BRAKMOR_REFLECTED(LodGroup, Engine::Component)

public:
    LodGroup();
    ~LodGroup() override;

    std::vector<LodLevel> Levels;
    float Size = 1;               // world size of the group (before the node's scale)
    Vector3 LocalReferencePoint;  // centre, in the node's space

    int LodCount() const { return static_cast<int>(Levels.size()); }
    void SetLods(std::vector<LodLevel> levels) { Levels = std::move(levels); }

    // Fraction of the camera's view height the group covers, times QualitySettings::LodBias.
    float ScreenHeightFor(const Camera& camera) const;
    // Index of the level shown to this camera, -1 for none.
    int SelectLevel(const Camera& camera) const;

    static const std::vector<LodGroup*>& All();
};

}  // namespace Engine
