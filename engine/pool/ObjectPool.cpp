/*
 * Keeps a flat list of instances, each with a key and a spawned flag, and hands free ones out
 * again before making more. Spawn marks an entry as taken, places and activates the object, then
 * runs its hooks. Despawn clears the flag, runs the hooks, deactivates the object and parks it
 * under the storage node. Hooks can run arbitrary code, including calls back into the pool, so
 * objects are held through Ref across them. Entries of destroyed objects are dropped on the next
 * Spawn by key or DespawnAllBelow.
 */
#include "engine/pool/ObjectPool.h"

#include <algorithm>

#include "engine/content/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/pool/IPoolable.h"

namespace Engine {

namespace {

template <class Hook>
void CallHooks(SceneObject& object, Hook hook) {
    // The list is complete before the first hook runs, so a component added by a hook is not
    // called in this pass.
    std::vector<IPoolable*> hooks;
    object.GetComponentsInChildren(hooks, true);
    for (IPoolable* h : hooks) hook(*h);
}

bool IsStrictlyBelow(const SceneNode& node, const SceneNode& ancestor) {
    for (const SceneNode* p = node.Parent(); p; p = p->Parent())
        if (p == &ancestor) return true;
    return false;
}

int Depth(const SceneNode& node) {
    int d = 0;
    for (const SceneNode* p = node.Parent(); p; p = p->Parent()) ++d;
    return d;
}

}  // namespace

void ObjectPool::Forget() {
    std::erase_if(instances_, [](const Instance& i) { return !i.object; });
}

// The pointer leads into instances_ and must not be used after entries are added or erased.
ObjectPool::Instance* ObjectPool::Find(const SceneObject& object) {
    for (Instance& i : instances_)
        if (i.object.Get() == &object) return &i;
    return nullptr;
}

const ObjectPool::Instance* ObjectPool::Find(const SceneObject& object) const {
    for (const Instance& i : instances_)
        if (i.object.Get() == &object) return &i;
    return nullptr;
}

SceneNode& ObjectPool::Storage() {
    // Made on first need, and again if the previous storage object is gone.
    if (!storage_) storage_ = &World::Current().CreateObject("ObjectPool");
    return storage_->Node();
}

SceneObject* ObjectPool::Spawn(const Template& t, Vector3 position, Quaternion rotation, SceneNode* parent) {
    // The template's address is also the key, so the counts for a template are asked for with that
    // same address.
    const Template* tp = &t;
    return Spawn(
        tp, [tp](SceneNode* p, Vector3 pos, Quaternion rot) { return Templates::Instantiate(*tp, p, pos, rot); },
        position, rotation, parent);
}

SceneObject* ObjectPool::Spawn(const Template& t, SceneNode* parent) {
    return Spawn(t, parent ? parent->Position() : Vector3::Zero(), parent ? parent->Rotation() : Quaternion::Identity(),
                 parent);
}

SceneObject* ObjectPool::Spawn(const void* key, const Factory& make, Vector3 position, Quaternion rotation,
                               SceneNode* parent) {
    // Removes dead entries first, so a free entry found below still has an object.
    Forget();
    SceneObject* object = nullptr;
    for (Instance& i : instances_)
        if (i.key == key && !i.spawned) {
            object = i.object.Get();
            // Set before activation, so a nested Spawn triggered by it cannot take the same
            // instance.
            i.spawned = true;
            break;
        }
    if (object) {
        object->Node().SetParent(parent, false);
        // Set after the parent, since the pose is in world space, and before activation, so code
        // that runs on activation sees the final place.
        object->Node().SetPositionAndRotation(position, rotation);
        object->SetActive(true);
    } else {
        object = make ? make(parent, position, rotation) : nullptr;
        if (!object) {
            Log::Error("object pool: the instance could not be made");
            return nullptr;
        }
        instances_.push_back({Ref<SceneObject>(object), key, true});
    }
    Ref<SceneObject> alive(object);
    CallHooks(*object, [](IPoolable& p) { p.OnSpawned(); });
    // A spawn hook may destroy the object, in which case the caller gets null.
    return alive.Get();
}

bool ObjectPool::Despawn(SceneObject& object) {
    Instance* i = Find(object);
    if (!i) {
        Log::Warning("object pool: '" + object.Name() + "' was not made by the pool; it is left as it is");
        return false;
    }
    if (!i->spawned || object.IsDestroyed()) return false;
    // Cleared before the hooks, so a nested Despawn of the same object returns false. The entry
    // pointer is not used afterwards because a hook may grow the list.
    i->spawned = false;
    Ref<SceneObject> alive(&object);
    CallHooks(object, [](IPoolable& p) { p.OnDespawned(); });
    // An object destroyed by its own hook still counts as despawned, but must not be touched
    // further.
    if (!alive) return true;
    object.SetActive(false);
    object.Node().SetParent(&Storage(), false);
    return true;
}

int ObjectPool::DespawnAllBelow(SceneNode& node) {
    Forget();
    std::vector<std::pair<int, Ref<SceneObject>>> below;
    for (const Instance& i : instances_)
        if (i.spawned && IsStrictlyBelow(i.object->Node(), node)) below.emplace_back(Depth(i.object->Node()), i.object);
    // An instance at depth 4 goes before one at depth 2 that may contain it, so the outer one does
    // not carry it into storage.
    std::stable_sort(below.begin(), below.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    int n = 0;
    // Works on the collected references because hooks can change instances_. The repeated spawned
    // check skips objects that an earlier hook destroyed or despawned.
    for (auto& [depth, ref] : below)
        if (SceneObject* o = ref.Get(); o && IsSpawned(*o) && Despawn(*o)) ++n;
    return n;
}

bool ObjectPool::IsSpawned(const SceneObject& object) const {
    const Instance* i = Find(object);
    return i && i->spawned;
}

bool ObjectPool::IsPooled(const SceneObject& object) const { return Find(object) != nullptr; }

int ObjectPool::FreeCount(const void* key) const {
    int n = 0;
    // Destroyed instances can stay listed until the next cleanup, so the object itself is checked
    // as well.
    for (const Instance& i : instances_) n += (i.key == key && !i.spawned && i.object) ? 1 : 0;
    return n;
}

int ObjectPool::SpawnedCount(const void* key) const {
    int n = 0;
    for (const Instance& i : instances_) n += (i.key == key && i.spawned && i.object) ? 1 : 0;
    return n;
}

}  // namespace Engine
