/*
 * Turns Bullet's contact manifolds into begin, stay and end calls on the components of the two
 * objects. Gather goes through the manifolds of a step, keeps one entry per touching collider pair
 * in pairs_ and queues events; a pair whose stamp was not renewed has ended. Dispatch hands each
 * queued event to both sides through Deliver and DeliverTo. ColliderRemoved ends a collider's
 * pairs and dispatches them itself, so it should run while the collider still has its body. Events
 * are stored from the view of the collider with the lower address and turned round for the other.
 */
#include "engine/physics/ContactTracker.h"

#include <exception>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/IContactHandler.h"
#include "engine/physics/PhysicsTag.h"
#include "engine/physics/RigidBody.h"

namespace Engine {

namespace {

// Points this close count as touching; Bullet keeps points a little apart before breaking.
constexpr float TouchDistance = 0.01f;

// An own object names its collider in its tag. For a body, the collider comes from the child shape
// that the contact index points to; an index out of range, such as -1, falls back to child 0. On
// null, Gather skips the manifold.
Collider* ColliderOf(const btCollisionObject* o, int childIndex) {
    const auto* tag = static_cast<const PhysicsTag*>(o->getUserPointer());
    if (!tag) return nullptr;
    if (tag->kind == PhysicsTag::Kind::Collider) return tag->collider;
    const btCollisionShape* shape = o->getCollisionShape();
    if (shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        if (compound->getNumChildShapes() == 0) return nullptr;
        if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) childIndex = 0;
        shape = compound->getChildShape(childIndex);
    }
    const auto* leaf = static_cast<const PhysicsTag*>(shape->getUserPointer());
    return leaf ? leaf->collider : nullptr;
}

// A side counts as awake when it moves: an awake body, or a trigger riding on one.
bool Awake(const btCollisionObject* o) {
    const auto* tag = static_cast<const PhysicsTag*>(o->getUserPointer());
    if (!tag || !tag->body) return false;
    if (tag->kind == PhysicsTag::Kind::Body) return o->isActive() && tag->dynamic;
    return tag->body->Bt().isActive() && !tag->body->IsKinematic();
}

// A dynamic body gives its velocity from before the step, since the solver has already changed the
// current one; a kinematic body gives its current velocity and a static collider zero.
Vector3 VelocityOf(const Collider* c) {
    const RigidBody* b = c->Body();
    return b && !b->IsKinematic() ? b->PreStepVelocity() : (b ? FromBt(b->Bt().getLinearVelocity()) : Vector3{});
}

// Wraps a single hook call, so that a std::exception is logged and the remaining receivers are
// still called.
template <class F>
void Guard(Component& c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(c.GetType().name + "." + hook + " on '" + c.Name() + "' failed: " + e.what());
    }
}

}  // namespace

// Points past the fourth are dropped; the caller has already turned the normal towards side a.
void ContactTracker::AddPoint(Event& e, const Vector3& point, const Vector3& normalOnB, float distance) {
    Contact& c = e.contact;
    if (c.pointCount >= Contact::MaxPoints) return;
    c.points[static_cast<size_t>(c.pointCount++)] = {point, normalOnB, distance};
}

void ContactTracker::Gather(btDispatcher& dispatcher) {
    ++stamp_;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        if (n == 0) continue;
        // One point within reach makes the manifold count: distances 0.02 and 0.005 give touching
        // = 1, while 0.02 alone leaves -1 and the manifold is passed over.
        int touching = -1;
        for (int j = 0; j < n && touching < 0; ++j)
            if (m->getContactPoint(j).getDistance() <= TouchDistance) touching = j;
        if (touching < 0) continue;
        const btManifoldPoint& first = m->getContactPoint(touching);
        Collider* c0 = ColliderOf(m->getBody0(), first.m_index0);
        Collider* c1 = ColliderOf(m->getBody1(), first.m_index1);
        if (!c0 || !c1 || c0 == c1) continue;
        // Keys are ordered by address; `flip` when collider a of the key is Bullet's body 1.
        const bool flip = c1 < c0;
        // With the lower address first, a pair finds the same entry whichever way round Bullet
        // reports it.
        const Key key{flip ? c1 : c0, flip ? c0 : c1};
        auto [it, inserted] = pairs_.try_emplace(key);
        Pair& pair = it->second;
        if (pair.stamp == stamp_) {
            // A second manifold of the same pair this step: merge its points.
            if (pair.event < 0) continue;
            // A resting pair has no event and was skipped just above, so the index is valid here.
            Event& e = events_[static_cast<size_t>(pair.event)];
            for (int j = 0; j < n; ++j) {
                const btManifoldPoint& p = m->getContactPoint(j);
                if (p.getDistance() > TouchDistance) continue;
                const Vector3 normal = FromBt(flip ? -p.m_normalWorldOnB : p.m_normalWorldOnB);
                AddPoint(e, FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f), normal,
                         p.getDistance());
            }
            continue;
        }
        // Renewed before the resting check below, or the loop at the end would take the pair as
        // separated.
        pair.stamp = stamp_;
        pair.event = -1;
        if (inserted) {
            // Fixed when the pair begins, so its end event is of the same kind as its begin.
            pair.trigger = key.a->IsTrigger() || key.b->IsTrigger();
            ++key.a->contactPairs;
            ++key.b->contactPairs;
        } else if (!Awake(m->getBody0()) && !Awake(m->getBody1())) {
            continue;  // both at rest: the pair stays, without a stay event every step
        }
        Event e{
            inserted ? Phase::Begin : Phase::Stay, pair.trigger, key.a, key.b, key.a->Life(), key.b->Life(), Contact{}};
        e.contact.collider = key.b;
        e.contact.thisCollider = key.a;
        e.contact.body = key.b->Body();
        // Trigger hooks receive just the other collider, so points and velocity are not filled in
        // here.
        if (!pair.trigger) {
            for (int j = 0; j < n; ++j) {
                const btManifoldPoint& p = m->getContactPoint(j);
                if (p.getDistance() > TouchDistance) continue;
                // Bullet's normal on B points at A; a's view wants it pointing at a.
                const Vector3 normal = FromBt(flip ? -p.m_normalWorldOnB : p.m_normalWorldOnB);
                AddPoint(e, FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f), normal,
                         p.getDistance());
            }
            e.contact.relativeVelocity = VelocityOf(key.a) - VelocityOf(key.b);
        }
        pair.event = static_cast<int>(events_.size());
        events_.push_back(std::move(e));
    }
    // Pairs not seen this step have separated.
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->second.stamp == stamp_) {
            ++it;
            continue;
        }
        it = EndPair(it);
    }
}

// Queues an end event without points and returns the next entry, so callers can erase while
// looping. The event is filled before the erase, which destroys the key it reads.
ContactTracker::PairMap::iterator ContactTracker::EndPair(PairMap::iterator it) {
    Event e{Phase::End,          it->second.trigger,  it->first.a, it->first.b,
            it->first.a->Life(), it->first.b->Life(), Contact{}};
    e.contact.collider = it->first.b;
    e.contact.thisCollider = it->first.a;
    e.contact.body = it->first.b->Body();
    --it->first.a->contactPairs;
    --it->first.b->contactPairs;
    events_.push_back(std::move(e));
    return pairs_.erase(it);
}

void ContactTracker::ColliderRemoved(Collider& collider) {
    if (collider.contactPairs <= 0) return;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->first.a != &collider && it->first.b != &collider) {
            ++it;
            continue;
        }
        it = EndPair(it);
    }
    collider.contactPairs = 0;
    Dispatch();
}

void ContactTracker::Dispatch() {
    if (dispatching_) return;  // the running dispatch picks new events up
    dispatching_ = true;
    // A handler may remove colliders and so append events: the size is read anew on each round,
    // and the event is copied because the storage may move.
    for (size_t i = 0; i < events_.size(); ++i) {
        const Event e = events_[i];
        Deliver(e);
    }
    events_.clear();
    dispatching_ = false;
}

void ContactTracker::Clear() {
    for (auto& [key, pair] : pairs_) {
        // No end events go out; zero counts keep ColliderRemoved from searching for pairs that are
        // gone.
        key.a->contactPairs = 0;
        key.b->contactPairs = 0;
    }
    pairs_.clear();
    events_.clear();
}

void ContactTracker::Deliver(const Event& e) {
    // Begin and stay need both sides alive; an end reaches whichever side still lives (the
    // leaving collider's memory lasts until the frame ends).
    const bool aliveA = e.lifeA->alive, aliveB = e.lifeB->alive;
    if (e.phase != Phase::End && (!aliveA || !aliveB)) return;
    const auto deliverSide = [&](Collider* self, bool asA) {
        SceneObject& own = self->Owner();
        if (own.IsDestroyed()) return;
        DeliverTo(own, e, asA);
        // A body on another object hears the event too, after the collider's own object; when both
        // are one object it is told once.
        if (RigidBody* b = self->Body(); b && &b->Owner() != &own && !b->Owner().IsDestroyed())
            DeliverTo(b->Owner(), e, asA);
    };
    if (aliveA || e.phase == Phase::End) deliverSide(e.a, true);
    if (aliveB || e.phase == Phase::End) deliverSide(e.b, false);
}

void ContactTracker::DeliverTo(SceneObject& target, const Event& e, bool asA) {
    receivers_.clear();
    for (const auto& c : target.Components())
        if (!c->IsDestroyed()) receivers_.push_back(c.get());
    // Handlers may add components; they hear from the next event on. Dispatch never nests.
    Collider& other = asA ? *e.b : *e.a;
    Contact view = e.contact;
    // The event holds a's view, so b's side swaps the colliders and reverses directions: a
    // relative velocity of (0, -3, 0) for a is (0, 3, 0) for b. Separation is the same from both
    // sides.
    if (!asA) {
        view.collider = e.a;
        view.thisCollider = e.b;
        view.body = e.a->Body();
        view.relativeVelocity = -view.relativeVelocity;
        for (int i = 0; i < view.pointCount; ++i)
            view.points[static_cast<size_t>(i)].normal = -view.points[static_cast<size_t>(i)].normal;
    }
    for (Component* c : receivers_) {
        // An earlier handler in this loop may have destroyed this component.
        if (c->IsDestroyed()) continue;
        auto* h = dynamic_cast<IContactHandler*>(c);
        if (!h) continue;
        if (e.trigger) {
            switch (e.phase) {
                case Phase::Begin: Guard(*c, "OnTriggerBegin", [&] { h->OnTriggerBegin(other); }); break;
                case Phase::Stay: Guard(*c, "OnTriggerStay", [&] { h->OnTriggerStay(other); }); break;
                case Phase::End: Guard(*c, "OnTriggerEnd", [&] { h->OnTriggerEnd(other); }); break;
            }
        } else {
            switch (e.phase) {
                case Phase::Begin: Guard(*c, "OnContactBegin", [&] { h->OnContactBegin(view); }); break;
                case Phase::Stay: Guard(*c, "OnContactStay", [&] { h->OnContactStay(view); }); break;
                case Phase::End: Guard(*c, "OnContactEnd", [&] { h->OnContactEnd(view); }); break;
            }
        }
    }
}

}  // namespace Engine
