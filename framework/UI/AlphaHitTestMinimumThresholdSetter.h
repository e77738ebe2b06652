#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace Engine {
class Image;
}

namespace KorVane::Helpers::UI {

// Makes the transparent parts of an image let touches through, then removes itself.
class AlphaHitTestMinimumThresholdSetter : public Engine::Component {
    BRAKMOR_REFLECTED(AlphaHitTestMinimumThresholdSetter, Engine::Component)

public:
    float alphaThreshold = 0.4f;
    Engine::Ref<Engine::Image> image;

    void OnCreate() override;
};

}  // namespace KorVane::Helpers::UI
