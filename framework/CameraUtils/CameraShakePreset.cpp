/*
 * Exposes the preset's fields by name and forwards shake requests to the CameraShaker held in
 * Instance. The overload with a position lets the shaker scale Magnitude by distance, while the
 * other starts at full strength.
 */
#include "framework/CameraUtils/CameraShakePreset.h"

#include "framework/CameraUtils/CameraShaker.h"

namespace KorVane::CameraUtils {

BRAKMOR_REFLECT(CameraShakePreset) {
    type.Field("Magnitude", &CameraShakePreset::Magnitude);
    type.Field("Roughness", &CameraShakePreset::Roughness);
    type.Field("FadeIn", &CameraShakePreset::FadeIn);
    type.Field("FadeOut", &CameraShakePreset::FadeOut);
    type.Field("PositionInfluence", &CameraShakePreset::PositionInfluence);
    type.Field("RotationInfluence", &CameraShakePreset::RotationInfluence);
    type.Field("Looping", &CameraShakePreset::Looping);
}

CameraShakeInstance* CameraShakePreset::Shake() const {
    // Looked up on each call, because a shaker enabled later replaces Instance.
    CameraShaker* shaker = CameraShaker::Instance.Get();
    return shaker ? shaker->Shake(*this) : nullptr;
}

CameraShakeInstance* CameraShakePreset::Shake(Engine::Vector3 position) const {
    CameraShaker* shaker = CameraShaker::Instance.Get();
    return shaker ? shaker->Shake(*this, position) : nullptr;
}

}  // namespace KorVane::CameraUtils
