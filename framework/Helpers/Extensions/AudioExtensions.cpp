/*
 * Plays a clip at a world position and hands back the source that plays it. A game manager, when
 * present, supplies a pooled source; otherwise a temporary object is built, started and scheduled
 * for removal. The list overload draws one clip and takes the same path.
 */
#include "framework/Helpers/Extensions/AudioExtensions.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/Gameplay/GameManager.h"
#include "framework/Gameplay/PoolableAudioSource.h"

namespace {

// The reference is held by value, so it outlives the caller while the coroutine waits. It is
// looked up again afterwards because the object may have been destroyed in the meantime.
Engine::Task<> DestroyAfter(Engine::Ref<Engine::SceneObject> object, float seconds) {
    co_await Engine::WaitForSeconds(seconds);
    if (Engine::SceneObject* o = object.Get()) Engine::World::Current().Destroy(*o);
}

}  // namespace

Engine::AudioSource* AudioExtensions::PlayClipAtPosition(const Engine::AssetRef<Engine::AudioClip>& clip,
                                                         Engine::Vector3 position, float volume,
                                                         Engine::AssetRef<Engine::AudioMixerGroup> group) {
    // The mixer group applies only to the temporary object further down, not to pooled sources.
    if (auto* gm = KorVane::Gameplay::GameManager::Instance()) {
        KorVane::Gameplay::PoolableAudioSource* pooled = gm->PlayGameSound(position, clip, volume);
        return pooled ? pooled->AudioSource() : nullptr;
    }
    // Must come before the object is created, since the clip's name and length are read from here
    // on.
    if (!clip) return nullptr;
    auto& object = Engine::World::Current().CreateObject(clip->AssetName());
    object.Node().SetPosition(position);
    auto* source = object.AddComponent<Engine::AudioSource>();
    source->OutputGroup = std::move(group);
    source->Clip = clip;
    source->SpatialBlend = 1;
    source->Volume = volume;
    source->Pitch = Engine::Time::TimeScale();
    source->Play();
    // The pitch follows the time scale, so the clip lasts its own length in game time.
    Engine::Launch(DestroyAfter(&object, clip->Length()), object);
    return source;
}

Engine::AudioSource* AudioExtensions::PlayClipAtPosition(std::span<const Engine::AssetRef<Engine::AudioClip>> clips,
                                                         Engine::Vector3 position, float volume,
                                                         Engine::AssetRef<Engine::AudioMixerGroup> group) {
    // Without this exit the index below would point into an empty list.
    if (clips.empty()) return nullptr;
    const auto index = static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(clips.size())));
    return PlayClipAtPosition(clips[index], position, volume, std::move(group));
}
