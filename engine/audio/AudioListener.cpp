#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace Engine {

BRAKMOR_REFLECT(AudioListener) {}

// The audio system keeps the listener it found until one comes or goes.
void AudioListener::OnEnable() {
    if (AudioSystem* audio = World::Current().FindSystem<AudioSystem>()) audio->ListenersChanged();
}

void AudioListener::OnDisable() {
    if (AudioSystem* audio = World::Current().FindSystem<AudioSystem>()) audio->ListenersChanged();
}

}  // namespace Engine
