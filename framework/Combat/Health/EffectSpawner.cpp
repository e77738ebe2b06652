/*
 * Combat code spawns and returns its effects here, so that the pool and the parent node are chosen
 * in one place.
 */
#include "framework/Combat/Health/EffectSpawner.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/pool/ObjectPool.h"
#include "framework/Gameplay/GameManager.h"

namespace KorVane::Combat::Health {

Engine::SceneNode* EffectSpawner::SpawnParent() {
    const Gameplay::GameManager* manager = Gameplay::GameManager::Instance();
    return manager ? manager->GetSpawnParent() : nullptr;
}

Engine::SceneObject* EffectSpawner::Spawn(const Engine::TemplateRef& effect, Engine::Vector3 position,
                                          Engine::Quaternion rotation) {
    if (!effect.target) return nullptr;
    return Engine::World::Current().System<Engine::ObjectPool>().Spawn(*effect.target, position, rotation,
                                                                       SpawnParent());
}

// An object that belongs to the pool but is not spawned has already been returned, and is left
// alone. Returning the same object twice therefore does nothing the second time, and only objects
// foreign to the pool are deactivated.
void EffectSpawner::Despawn(Engine::SceneObject& object) {
    Engine::ObjectPool& pool = Engine::World::Current().System<Engine::ObjectPool>();
    if (pool.IsSpawned(object))
        pool.Despawn(object);
    else if (!pool.IsPooled(object))
        object.SetActive(false);
}

}  // namespace KorVane::Combat::Health
