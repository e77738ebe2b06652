#pragma once
#include "engine/content/DataAsset.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector3.h"

namespace KorVane::CameraUtils {

class CameraShakeInstance;

// A shake described in assets/data; starts it through the registered CameraShaker.
class CameraShakePreset : public Engine::DataAsset {
    BRAKMOR_REFLECTED(CameraShakePreset, Engine::DataAsset)

public:
    float Magnitude = 1;
    float Roughness = 1;
    float FadeIn = 0;
    float FadeOut = 1;
    Engine::Vector3 PositionInfluence{0.15f, 0.15f, 0.15f};
    Engine::Vector3 RotationInfluence{1, 1, 1};
    bool Looping = false;

    // Null when no shaker is registered or all its slots are busy.
    CameraShakeInstance* Shake() const;
    CameraShakeInstance* Shake(Engine::Vector3 position) const;
};

}  // namespace KorVane::CameraUtils
