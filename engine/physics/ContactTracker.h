#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Contact.h"

class btDispatcher;

namespace Engine {

class Collider;
class Component;
class SceneObject;

// Turns Bullet's contact manifolds into begin/stay/end events per collider pair. Pairs are
// gathered after a step, de-duplicated, and dispatched afterwards to every component of
// both objects (and of each collider's body object when that is another object). A
// collider that leaves (disabled, destroyed) ends its pairs at once; while a dispatch is
// running such ends join the running dispatch instead of nesting.
class ContactTracker {
public:
    // After a step: turns the dispatcher's manifolds into events.
    void Gather(btDispatcher& dispatcher);
    void Dispatch();
    void ColliderRemoved(Collider& collider);
    void Clear();
    size_t PairCount() const { return pairs_.size(); }

private:
    enum class Phase : uint8_t { Begin, Stay, End };
    struct Key {
        Collider* a;
        Collider* b;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            const auto x = reinterpret_cast<uintptr_t>(k.a), y = reinterpret_cast<uintptr_t>(k.b);
            return static_cast<size_t>(x * 0x9E3779B97F4A7C15ull ^ (y + (y >> 7)));
        }
    };
    struct Pair {
        unsigned stamp = 0;
        int event = -1;  // index of this step's event, for merging duplicate manifolds
        bool trigger = false;
        bool reported = false;  // begin delivered (stays and ends only follow a begin)
    };
    struct Event {
        Phase phase;
        bool trigger;
        Collider* a;
        Collider* b;
        std::shared_ptr<ObjectLife> lifeA, lifeB;
        Contact contact;  // as a sees it; b's view is mirrored at delivery
    };

    void Deliver(const Event& e);
    void DeliverTo(SceneObject& target, const Event& e, bool asA);
    void AddPoint(Event& e, const Vector3& point, const Vector3& normalOnB, float distance);

    using PairMap = std::unordered_map<Key, Pair, KeyHash>;
    // Queues the end of a pair's contact and forgets the pair; returns the next pair.
    PairMap::iterator EndPair(PairMap::iterator it);

    PairMap pairs_;
    std::vector<Event> events_;
    std::vector<Component*> receivers_;
    std::vector<Key> stale_;
    unsigned stamp_ = 0;
    bool dispatching_ = false;
};

}  // namespace Engine
