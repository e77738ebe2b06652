/*
 * Draws a new clip for each activation and plays it on the audio source found at creation, or at
 * the node's position without one.
 */
#include "framework/Behaviour/Executable/PlayRandomSound.h"

#include "engine/core/Random.h"
#include "engine/core/SceneNode.h"
#include "engine/core/SceneObject.h"
#include "framework/Helpers/Extensions/AudioExtensions.h"

namespace KorVane::Behaviour {

BRAKMOR_REFLECT(PlayRandomSound) { type.Field("AudioClips", &PlayRandomSound::AudioClips); }

void PlayRandomSound::OnCreate() {
    // The base call links Activate to the triggers.
    Executable::OnCreate();
    audioSource_ = Owner().GetComponent<Engine::AudioSource>();
}

void PlayRandomSound::PlayAudioClip() {
    if (audioSource_) {
        // With no clips listed, the source plays the clip it already has.
        if (!AudioClips.empty())
            audioSource_->Clip =
                AudioClips[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(AudioClips.size())))];
        audioSource_->Play();
        return;
    }
    AudioExtensions::PlayClipAtPosition(AudioClips, Node().Position(), 1);
}

}  // namespace KorVane::Behaviour
