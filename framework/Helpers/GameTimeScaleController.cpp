/*
 * Drives the engine's time scale, either at once or through a transition that OnUpdate advances
 * while the component is enabled. SetTimeScale records start, target and remaining real time and
 * enables the component; reaching the end, or an immediate change, disables it again. Physics step
 * and audio pitch follow the scale. Audio sources are collected into a list that is held until a
 * transition ends, and pausing keeps such a list for the later resume.
 */
#include "framework/Helpers/GameTimeScaleController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace KorVane::Helpers {

BRAKMOR_REFLECT(GameTimeScaleController) {
    type.Field("AnimationTime", &GameTimeScaleController::AnimationTime);
    type.Field("EaseType", &GameTimeScaleController::EaseType);
    type.Field("AffectPhysics", &GameTimeScaleController::AffectPhysics);
    type.Field("AffectAudio", &GameTimeScaleController::AffectAudio);
    type.Field("ExcludedAudioSources", &GameTimeScaleController::ExcludedAudioSources);
}

namespace {
// Shrinks the step with the scale, so the number of physics steps per real second stays about the
// same: 0.5 gives 0.01. At 0.05 the product 0.001 is raised to 0.002, and a scale of 0 still
// yields a positive step.
void SetFixedStepFor(float scale) {
    Engine::Time::SetFixedDeltaTime(std::max(scale * GameTimeScaleController::BASE_FIXED_DELTA_TIME,
                                             GameTimeScaleController::MIN_FIXED_DELTA_TIME));
}
Engine::PhysicsWorld& Physics() { return Engine::World::Current().System<Engine::PhysicsWorld>(); }
}  // namespace

void GameTimeScaleController::SetTimeScale(float value) {
    currentTimeScale_ = Engine::Time::TimeScale();
    timeScale_ = value;
    SetEnabled(true);
    // The duration grows with the distance: with AnimationTime 2, going from 1 to 0.5 takes 1 real
    // second.
    calculatedAnimationEndTime_ = AnimationTime * std::fabs(timeScale_ - currentTimeScale_);
    if (AffectAudio || gamePaused_) CollectAudioSources();
}

void GameTimeScaleController::SetTimeScaleImmediate(float timeScale) {
    currentTimeScale_ = timeScale;
    timeScale_ = timeScale;
    Engine::Time::SetTimeScale(timeScale);
    if (AffectPhysics && !gamePaused_) SetFixedStepFor(timeScale);
    if (AffectAudio || gamePaused_) {
        CollectAudioSources();
        SetPitch(timeScale);
        DropAudioSources();
    }
    SetEnabled(false);
}

void GameTimeScaleController::SetTimeScaleImmediateAndRevert(float timeScale, float defaultTimeScale) {
    // The order matters: the first call sets the engine scale that the second reads as its
    // starting point, and it also disables the component, which would cancel a transition begun
    // earlier.
    SetTimeScaleImmediate(timeScale);
    SetTimeScale(defaultTimeScale);
}

void GameTimeScaleController::PauseGameplay() {
    // Saves the target, not the momentary scale, so a pause in mid-transition later resumes
    // towards the intended value.
    timeScaleBeforePause_ = timeScale_;
    gamePaused_ = true;
    SetTimeScaleImmediate(0);
    Physics().SetAutomaticStepping(false);
    // The immediate change has just dropped its list. Collecting again lets the resume restore the
    // pitch even when AffectAudio is off.
    CollectAudioSources();
}

void GameTimeScaleController::ResumeGameplay() {
    gamePaused_ = false;
    Physics().SetAutomaticStepping(true);
    SetTimeScale(timeScaleBeforePause_);
}

void GameTimeScaleController::OnUpdate() {
    calculatedAnimationEndTime_ -= Engine::Time::UnscaledDeltaTime();
    // Tested before the division below, so an AnimationTime of 0 ends on the first update without
    // dividing by zero.
    const bool ended = calculatedAnimationEndTime_ <= 0;
    if (ended) {
        calculatedAnimationEndTime_ = 0;
        Engine::Time::SetTimeScale(timeScale_);
        SetEnabled(false);
    } else {
        // Divided by AnimationTime, not by this transition's own length: a change below 1
        // starts part-way along the curve.
        const float progress = 1 - calculatedAnimationEndTime_ / AnimationTime;
        Engine::Time::SetTimeScale(std::max(0.0f, Easing::Ease(currentTimeScale_, timeScale_, progress, EaseType)));
    }
    const float s = Engine::Time::TimeScale();
    if (AffectPhysics) SetFixedStepFor(s);
    if (AffectAudio) CollectAudioSources();
    // Checks for a held list rather than AffectAudio, which covers the list kept by a pause.
    if (audioSourcesCollected) SetPitch(s);
    if (ended) DropAudioSources();
}

void GameTimeScaleController::CollectAudioSources() {
    Engine::World::Current().FindAllActive(scratch_);
    audioSources.assign(scratch_.begin(), scratch_.end());
    audioSourcesLength = static_cast<int>(audioSources.size());
    audioSourcesCollected = true;
    for (const auto& excluded : ExcludedAudioSources) {
        const Engine::AudioSource* target = excluded.Get();
        if (!target) continue;
        for (int i = 0; i < audioSourcesLength; ++i) {
            if (audioSources[static_cast<size_t>(i)].Get() != target) continue;
            // Removal overwrites the slot with the last counted entry and shrinks the count, not
            // the vector. Entries from audioSourcesLength onwards are leftovers and must not be
            // used.
            audioSources[static_cast<size_t>(i)] = audioSources[static_cast<size_t>(audioSourcesLength - 1)];
            --audioSourcesLength;
            break;
        }
    }
}

void GameTimeScaleController::SetPitch(float pitch) {
    for (int i = 0; i < audioSourcesLength && i < static_cast<int>(audioSources.size()); ++i)
        if (Engine::AudioSource* source = audioSources[static_cast<size_t>(i)].Get()) source->Pitch = pitch;
}

void GameTimeScaleController::DropAudioSources() {
    audioSources.clear();
    audioSourcesLength = 0;
    audioSourcesCollected = false;
}

}  // namespace KorVane::Helpers
