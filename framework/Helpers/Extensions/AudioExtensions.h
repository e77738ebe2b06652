#pragma once
#include <span>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Asset.h"
#include "engine/math/Vector3.h"

namespace Engine {
class AudioSource;
}

// A sound at a world position: through the game manager's pooled sources when there is one,
// else on a temporary object that removes itself when the clip has played.
class AudioExtensions {
public:
    // The source that plays, or none (the game manager plays nothing below its volume gate).
    static Engine::AudioSource* PlayClipAtPosition(const Engine::AssetRef<Engine::AudioClip>& clip,
                                                   Engine::Vector3 position, float volume = 1,
                                                   Engine::AssetRef<Engine::AudioMixerGroup> group = nullptr);
    // One clip drawn at random; none for an empty list.
    static Engine::AudioSource* PlayClipAtPosition(std::span<const Engine::AssetRef<Engine::AudioClip>> clips,
                                                   Engine::Vector3 position, float volume = 1,
                                                   Engine::AssetRef<Engine::AudioMixerGroup> group = nullptr);
};
