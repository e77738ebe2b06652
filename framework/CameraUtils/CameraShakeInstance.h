#pragma once
#include <cstdint>

#include "engine/math/Vector3.h"

namespace KorVane::CameraUtils {

class CameraShakePreset;

enum class CameraShakeState : std::int32_t { FadingIn = 0, Sustained = 1, FadingOut = 2, Inactive = 3 };

// One running shake: smooth noise whose strength fades in, holds while looping, and fades out.
class CameraShakeInstance {
public:
    CameraShakeState state = CameraShakeState::FadingIn;
    float currentFadeTime = 0;
    float tick = 0;
    Engine::Vector3 amt;
    float Magnitude = 0;
    float Roughness = 0;
    float FadeInDuration = 0;
    float FadeOutDuration = 0;
    Engine::Vector3 PositionInfluence;
    Engine::Vector3 RotationInfluence;
    bool Looping = false;

    float NormalizedFadeTime() const { return currentFadeTime; }

    // Draws one random integer from the global generator for the noise start.
    void Activate(float magnitude, float roughness, float fadeInTime, float fadeOutTime,
                  Engine::Vector3 positionInfluence, Engine::Vector3 rotationInfluence, bool looping = false);
    void Activate(const CameraShakePreset& preset, float effectMultiplier = 1);

    // One step on the scaled frame time; the noise times Magnitude times the fade.
    Engine::Vector3 UpdateShake();
    // Starts fading at the next step (a sustained shake included).
    void FadeOut(float fadeOutTime);
    void Stop();
};

}  // namespace KorVane::CameraUtils
