/*
 * Plays a clip on the owner's AudioSource and schedules the object's return to the pool. OnCreate
 * finds the source, SetAudioClip starts the sound and the timer, and DespawnMe hands the owner
 * back. OnDespawned drops a timer still waiting, so it cannot end a later use of the pooled
 * object.
 */
#include "framework/Gameplay/PoolableAudioSource.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/pool/ObjectPool.h"

namespace KorVane::Gameplay {

BRAKMOR_REFLECT(PoolableAudioSource) { type.Method("DespawnMe", &PoolableAudioSource::DespawnMe); }

void PoolableAudioSource::OnCreate() {
    audioSource_ = Owner().GetComponent<Engine::AudioSource>();
    if (!audioSource_) Engine::Log::Error("PoolableAudioSource on '" + Owner().Name() + "' has no AudioSource");
}

void PoolableAudioSource::SetAudioClip(const Engine::AssetRef<Engine::AudioClip>& clip, float pitch, float volume) {
    // Without a source or a clip nothing plays and no return is scheduled.
    Engine::AudioSource* source = audioSource_.Get();
    if (!source || !clip) return;
    source->Clip = clip;
    source->Volume = volume;
    source->Pitch = pitch;
    source->Play();
    Schedule("DespawnMe", clip->Length());
}

void PoolableAudioSource::SetAudioClip(const Engine::AssetRef<Engine::AudioClip>& clip, float volume) {
    // At time scale 0.5 a 2 s clip lasts 4 real seconds, and so does the 2 s scaled delay before
    // the despawn.
    SetAudioClip(clip, Engine::Time::TimeScale(), volume);
}

void PoolableAudioSource::DespawnMe() {
    if (!Owner().IsDestroyed()) Engine::World::Current().System<Engine::ObjectPool>().Despawn(Owner());
}

// Returned early (with the level's spawned objects): no second despawn later.
void PoolableAudioSource::OnDespawned() { CancelScheduled("DespawnMe"); }

}  // namespace KorVane::Gameplay
