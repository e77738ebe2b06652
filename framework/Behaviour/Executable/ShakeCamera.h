#pragma once
#include "engine/core/Asset.h"
#include "framework/CameraUtils/CameraShakePreset.h"
#include "framework/Behaviour/Executable/Executable.h"

namespace KorVane::Behaviour {

// Shakes the camera with a preset.
class ShakeCamera : public Executable {
    BRAKMOR_REFLECTED(ShakeCamera, Executable)

public:
    Engine::AssetRef<CameraUtils::CameraShakePreset> ShakePreset;

    void Activate() override;
};

}  // namespace KorVane::Behaviour
