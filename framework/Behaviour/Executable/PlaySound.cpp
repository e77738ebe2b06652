/*
 * Gives the clip to the audio source once, at creation, so a later change of AudioClip reaches
 * playback only where there is no source and the clip is read at each play.
 */
#include "framework/Behaviour/Executable/PlaySound.h"

#include "engine/core/SceneNode.h"
#include "engine/core/SceneObject.h"
#include "framework/Helpers/Extensions/AudioExtensions.h"

namespace KorVane::Behaviour {

BRAKMOR_REFLECT(PlaySound) { type.Field("AudioClip", &PlaySound::AudioClip); }

void PlaySound::OnCreate() {
    Executable::OnCreate();
    audioSource = Owner().GetComponent<Engine::AudioSource>();
    if (audioSource && AudioClip) audioSource->Clip = AudioClip;
}

void PlaySound::PlayAudioClip() {
    if (audioSource)
        audioSource->Play();
    else if (AudioClip)
        AudioExtensions::PlayClipAtPosition(AudioClip, Node().Position(), 1);
}

}  // namespace KorVane::Behaviour
