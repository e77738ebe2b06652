// The sound half of GameManager: one-shots on the scene's sources and pooled positional
// sources, all skipped while the sound volume is practically zero.
#include "engine/content/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/pool/ObjectPool.h"
#include "framework/Gameplay/GameManager.h"
#include "framework/Gameplay/PoolableAudioSource.h"

namespace KorVane::Gameplay {

// The gate reads the stored sound volume: 0.004 is silent and 0.005 still plays. A null clip or an
// unset source also ends the call without a sound.
void GameManager::PlayMenuSound(const Engine::AssetRef<Engine::AudioClip>& clip) {
    if (!SoundGateOpen() || !clip) return;
    if (Engine::AudioSource* source = MenuSoundsAudioSource.Get()) source->PlayOneShot(clip);
}

void GameManager::PlayGameSound(const Engine::AssetRef<Engine::AudioClip>& clip) {
    if (!SoundGateOpen() || !clip) return;
    if (Engine::AudioSource* source = GameSoundsAudioSource.Get()) source->PlayOneShot(clip);
}

// The gate comes before the clip and template checks, so with the sound off a call neither logs a
// warning nor takes an object from the pool. Callers must be ready for null on each early exit.
PoolableAudioSource* GameManager::PlayGameSound(Engine::Vector3 position,
                                                const Engine::AssetRef<Engine::AudioClip>& clip, float pitch,
                                                float volume) {
    if (!SoundGateOpen()) return nullptr;
    if (!clip || !SoundSourceTemplate) {
        Engine::Log::Warning("a positional sound needs a clip and the SoundSourceTemplate");
        return nullptr;
    }
    // The parent comes from the registered level director and is null while none is registered.
    Engine::SceneObject* object = Engine::World::Current().System<Engine::ObjectPool>().Spawn(
        *SoundSourceTemplate.target, position, Engine::Quaternion::Identity(), GetSpawnParent());
    if (!object) return nullptr;
    auto* sound = object->GetComponent<PoolableAudioSource>();
    if (!sound) {
        Engine::Log::Error("template '" + SoundSourceTemplate.name + "' has no PoolableAudioSource");
        // The object has already left the pool here, so it is handed back; otherwise each failed
        // call would leave one more in the scene.
        Engine::World::Current().System<Engine::ObjectPool>().Despawn(*object);
        return nullptr;
    }
    sound->SetAudioClip(clip, pitch, volume);
    return sound;
}

// The time scale is read once, at the call: at scale 0.5 the pitch passed on is 0.5.
PoolableAudioSource* GameManager::PlayGameSound(Engine::Vector3 position,
                                                const Engine::AssetRef<Engine::AudioClip>& clip, float volume) {
    return PlayGameSound(position, clip, Engine::Time::TimeScale(), volume);
}

PoolableAudioSource* GameManager::PlayGameSound(Engine::Vector3 position,
                                                std::span<const Engine::AssetRef<Engine::AudioClip>> clips) {
    if (clips.empty()) return nullptr;
    // The upper bound is the list size, so three clips need an index from 0 to 2. The draw happens
    // before the volume gate is checked, so the random generator advances even when the sound is
    // off.
    const int index = Engine::Random::Range(0, static_cast<int>(clips.size()));
    return PlayGameSound(position, clips[static_cast<size_t>(index)], 1.0f);
}

}  // namespace KorVane::Gameplay
