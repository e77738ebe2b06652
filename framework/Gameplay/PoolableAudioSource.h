#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/pool/IPoolable.h"

namespace KorVane::Gameplay {

// A pooled positional sound: plays one clip, then returns itself to the pool after the
// clip's length in scaled time.
class PoolableAudioSource : public Engine::Component, public Engine::IPoolable {
    BRAKMOR_REFLECTED(PoolableAudioSource, Engine::Component)

public:
    Engine::AudioSource* AudioSource() const { return audioSource_.Get(); }

    void SetAudioClip(const Engine::AssetRef<Engine::AudioClip>& clip, float pitch, float volume);
    // Pitch follows the time scale, so the sound slows down with slow motion.
    void SetAudioClip(const Engine::AssetRef<Engine::AudioClip>& clip, float volume);
    void DespawnMe();

    void OnCreate() override;
    void OnDespawned() override;

private:
    Engine::Ref<Engine::AudioSource> audioSource_;
};

}  // namespace KorVane::Gameplay
