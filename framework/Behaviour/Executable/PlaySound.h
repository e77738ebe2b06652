#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "framework/Behaviour/Executable/Executable.h"

namespace KorVane::Behaviour {

// Plays AudioClip on the object's audio source, or at the object's position without one.
class PlaySound : public Executable {
    BRAKMOR_REFLECTED(PlaySound, Executable)

public:
    Engine::AssetRef<Engine::AudioClip> AudioClip;

    void OnCreate() override;
    void Activate() override { PlayAudioClip(); }
    virtual void PlayAudioClip();

protected:
    Engine::Ref<Engine::AudioSource> audioSource;
};

}  // namespace KorVane::Behaviour
