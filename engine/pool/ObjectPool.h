#pragma once
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

class SceneObject;
class SceneNode;
class Template;

// Reuses instances of templates. Spawn takes a despawned instance of the same template (or
// makes one), puts it under the parent at the world pose, activates it and calls the spawn
// hooks; Despawn calls the despawn hooks, deactivates it and keeps it under the pool's own
// object for the next spawn. Instances destroyed by anyone else are simply forgotten.
class ObjectPool : public EngineSystem {
public:
    // Null, with a logged error, when the template cannot be instantiated.
    SceneObject* Spawn(const Template& t, Vector3 position, Quaternion rotation, SceneNode* parent = nullptr);
    // At the parent's position and rotation (the origin without a parent).
    SceneObject* Spawn(const Template& t, SceneNode* parent = nullptr);

    // Any factory keyed by identity: what Spawn(Template) does, for instances made in code.
    using Factory = std::function<SceneObject*(SceneNode* parent, Vector3 position, Quaternion rotation)>;
    SceneObject* Spawn(const void* key, const Factory& make, Vector3 position, Quaternion rotation,
                       SceneNode* parent = nullptr);

    // False (a logged warning) for an object the pool did not make; false and nothing for one
    // already in the pool.
    bool Despawn(SceneObject& object);
    // Every spawned pool instance strictly below the node, at any depth, deepest first.
    int DespawnAllBelow(SceneNode& node);

    bool IsSpawned(const SceneObject& object) const;
    bool IsPooled(const SceneObject& object) const;
    int FreeCount(const void* key) const;
    int SpawnedCount(const void* key) const;

private:
    struct Instance {
        Ref<SceneObject> object;
        const void* key;
        bool spawned;
    };
    Instance* Find(const SceneObject& object);
    const Instance* Find(const SceneObject& object) const;
    SceneNode& Storage();
    void Forget();

    std::vector<Instance> instances_;
    Ref<SceneObject> storage_;
};

}  // namespace Engine
