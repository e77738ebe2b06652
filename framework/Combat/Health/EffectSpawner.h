#pragma once
#include "engine/core/RefCodecs.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {
class SceneNode;
class SceneObject;
}  // namespace Engine

namespace KorVane::Combat::Health {

// Pooled effects and projectiles of combat go under the level director's spawn parent, or
// under no parent when there is no game manager or no director.
class EffectSpawner {
public:
    static Engine::SceneNode* SpawnParent();
    // Null for an empty template (or one the pool cannot build).
    static Engine::SceneObject* Spawn(const Engine::TemplateRef& effect, Engine::Vector3 position,
                                      Engine::Quaternion rotation);
    // Back to the pool; an object the pool did not make is deactivated instead.
    static void Despawn(Engine::SceneObject& object);
};

}  // namespace KorVane::Combat::Health
