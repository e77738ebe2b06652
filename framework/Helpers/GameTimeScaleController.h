#pragma once
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/RefCodecs.h"
#include "engine/core/TypeBuilder.h"
#include "framework/Helpers/Easing.h"
#include "framework/Helpers/Singleton.h"

namespace KorVane::Helpers {

// The one owner of the global time scale. Changes it at once or in an eased transition on
// real time, keeps the physics step in proportion and sets the audio pitch of the scene's
// sources to the scale. Enabled only while a transition runs.
class GameTimeScaleController : public Singleton<GameTimeScaleController> {
    BRAKMOR_REFLECTED(GameTimeScaleController, Engine::Component)

public:
    static constexpr float MIN_FIXED_DELTA_TIME = 0.002f;
    static constexpr float BASE_FIXED_DELTA_TIME = 0.02f;

    // Real seconds a transition takes per unit of change of the scale.
    float AnimationTime = 2;
    Easing::EaseType EaseType = Easing::EaseType::easeOutQuart;
    bool AffectPhysics = true;
    bool AffectAudio = true;
    // Never repitched (menu music and the like).
    std::vector<Engine::Ref<Engine::AudioSource>> ExcludedAudioSources;

    // The target scale, not the engine's current one.
    float TimeScale() const { return timeScale_; }
    // Starts an eased transition from the engine's current scale.
    void SetTimeScale(float value);
    // Ends any transition.
    void SetTimeScaleImmediate(float timeScale);
    void SetTimeScaleImmediateAndRevert(float timeScale, float defaultTimeScale);

    void PauseGameplay();
    void ResumeGameplay();
    bool GamePaused() const { return gamePaused_; }

    // The sources whose pitch follows the scale while a collection is held.
    int CountedAudioSources() const { return audioSourcesCollected ? audioSourcesLength : 0; }

    void OnUpdate() override;

private:
    void CollectAudioSources();
    void SetPitch(float pitch);
    void DropAudioSources();

    float calculatedAnimationEndTime_ = 0;
    float currentTimeScale_ = 0;
    float timeScale_ = 1;
    // Weak handles: scenes may unload while a collection is held.
    std::vector<Engine::Ref<Engine::AudioSource>> audioSources;
    bool audioSourcesCollected = false;
    int audioSourcesLength = 0;
    float timeScaleBeforePause_ = 0;
    bool gamePaused_ = false;
    std::vector<Engine::AudioSource*> scratch_;
};

}  // namespace KorVane::Helpers
