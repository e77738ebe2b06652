#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "framework/Behaviour/Executable/Executable.h"

namespace KorVane::Behaviour {

// Plays one of AudioClips, drawn at random, on the object's audio source or at its position.
class PlayRandomSound : public Executable {
    BRAKMOR_REFLECTED(PlayRandomSound, Executable)

public:
    std::vector<Engine::AssetRef<Engine::AudioClip>> AudioClips;

    void OnCreate() override;
    void Activate() override { PlayAudioClip(); }
    virtual void PlayAudioClip();

private:
    Engine::Ref<Engine::AudioSource> audioSource_;
};

}  // namespace KorVane::Behaviour
