/*
 * Runs one shake: Activate sets the parameters and the starting state, and each UpdateShake call
 * moves fade and noise on by one frame time and returns an offset. A shake started without looping
 * skips Sustained after a fade-in, or spends a single step there when it has none.
 */
#include "framework/CameraUtils/CameraShakeInstance.h"

#include <limits>

#include "engine/core/Noise.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "framework/CameraUtils/CameraShakePreset.h"

namespace KorVane::CameraUtils {

namespace {
// A fade of zero length completes in one step, also while the time scale is 0 (no 0 / 0).
float FadeStep(float dt, float duration) {
    // With a duration of 0.5 and a dt of 0.1 each step moves the fade by 0.2; infinity overshoots
    // and is clamped by the caller.
    return duration > 0 ? dt / duration : std::numeric_limits<float>::infinity();
}
}  // namespace

void CameraShakeInstance::Activate(float magnitude, float roughness, float fadeInTime, float fadeOutTime,
                                   Engine::Vector3 positionInfluence, Engine::Vector3 rotationInfluence, bool looping) {
    Magnitude = magnitude;
    Roughness = roughness;
    FadeInDuration = fadeInTime;
    FadeOutDuration = fadeOutTime;
    PositionInfluence = positionInfluence;
    RotationInfluence = rotationInfluence;
    Looping = looping;
    if (fadeInTime <= 0) {
        state = CameraShakeState::Sustained;
        currentFadeTime = 1;
    } else {
        state = CameraShakeState::FadingIn;
        currentFadeTime = 0;
    }
    // Differing starting points keep shakes begun together from moving in step.
    tick = static_cast<float>(Engine::Random::Range(-100, 100));
}

void CameraShakeInstance::Activate(const CameraShakePreset& preset, float effectMultiplier) {
    Activate(preset.Magnitude * effectMultiplier, preset.Roughness, preset.FadeIn, preset.FadeOut,
             preset.PositionInfluence, preset.RotationInfluence, preset.Looping);
}

Engine::Vector3 CameraShakeInstance::UpdateShake() {
    if (state == CameraShakeState::Inactive) return Engine::Vector3::Zero();
    const float dt = Engine::Time::DeltaTime();
    // Each axis follows its own path through the noise, sampled before tick moves on.
    amt = {Engine::Noise::Perlin(tick, 0) - 0.5f, Engine::Noise::Perlin(0, tick) - 0.5f,
           Engine::Noise::Perlin(tick, tick) - 0.5f};

    if (state == CameraShakeState::FadingIn && currentFadeTime < 1) {
        currentFadeTime += FadeStep(dt, FadeInDuration);
        if (currentFadeTime >= 1) {
            currentFadeTime = 1;
            state = Looping ? CameraShakeState::Sustained : CameraShakeState::FadingOut;
        }
    } else if (state == CameraShakeState::FadingOut && currentFadeTime > 0) {
        currentFadeTime -= FadeStep(dt, FadeOutDuration);
        if (!(currentFadeTime > 0)) {
            currentFadeTime = 0;
            state = CameraShakeState::Inactive;
        }
    }

    // The noise slows down as the shake fades, and stands still while dt is 0.
    tick += dt * Roughness * currentFadeTime;
    // Tested after the fade step, so a shake without fade-in gives one step at full strength
    // first.
    if (state == CameraShakeState::Sustained && !Looping) state = CameraShakeState::FadingOut;
    return amt * (currentFadeTime * Magnitude);
}

// A sustained shake turns to FadingOut at the end of its next step; one still fading in completes
// that first.
void CameraShakeInstance::FadeOut(float fadeOutTime) {
    Looping = false;
    FadeOutDuration = fadeOutTime;
}

void CameraShakeInstance::Stop() {
    Looping = false;
    state = CameraShakeState::Inactive;
}

}  // namespace KorVane::CameraUtils
