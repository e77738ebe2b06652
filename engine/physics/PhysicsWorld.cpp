/*
 * Runs a Bullet world on behalf of registered colliders and bodies, and answers ray and overlap
 * queries against it. Changes queue in pendingColliders_ and dirtyBodies_ until Flush settles
 * them; the queries here flush first so that they see current objects. A step copies node state
 * in, simulates, writes bodies back, then gathers and dispatches contacts, in that order. Bullet
 * objects lead back to engine components through the PhysicsTag in their user pointer, which both
 * pair filtering and queries rely on. Overlap and box queries share a stamp counter that marks the
 * colliders already reported.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace Engine {

namespace {

const PhysicsTag* TagOf(const btCollisionObject* o) {
    return o ? static_cast<const PhysicsTag*>(o->getUserPointer()) : nullptr;
}

// Layer matrix, shared bodies and "someone must move" decide which objects pair up.
struct PairFilter : btOverlapFilterCallback {
    // Runs when two bounds start to overlap, and a false result keeps the pair from forming.
    // Objects without a tag never pair.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const PhysicsTag* a = TagOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const PhysicsTag* b = TagOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return false;
        // Both directions must agree. The masks are unions over an object's colliders, so this is
        // a test of whole objects, not of individual colliders.
        if (!(a->layers & b->collidesWith) || !(b->layers & a->collidesWith)) return false;
        // Keeps a body from pairing with collider objects that ride on it, such as its own
        // triggers.
        if (a->body && a->body == b->body) return false;
        // Two objects without a body never pair, even if one is a trigger, so a trigger needs a
        // body on at least one side.
        if (!a->body && !b->body) return false;
        // Kinematic against static or kinematic gives no pair unless one side is a trigger.
        if (!a->dynamic && !b->dynamic && !a->trigger && !b->trigger) return false;
        return true;
    }
};

// Which collider of an object a query result stands for: the tagged shape nearest the leaf.
Collider* ColliderFromWrapper(const btCollisionObjectWrapper* w) {
    for (; w; w = w->m_parent)
        if (auto* tag = static_cast<const PhysicsTag*>(w->getCollisionShape()->getUserPointer())) return tag->collider;
    return nullptr;
}

Collider* ColliderFromRay(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info) {
    const PhysicsTag* tag = TagOf(o);
    if (!tag) return nullptr;
    // A collider's own object names its collider directly; a body's object has to be resolved
    // through its shape.
    if (tag->kind == PhysicsTag::Kind::Collider) return tag->collider;
    const btCollisionShape* shape = o->getCollisionShape();
    if (shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        int index = info ? info->m_triangleIndex : 0;
        // An index outside the children falls back to the first child, and an empty compound gives
        // null before any child is read.
        if (index < 0 || index >= compound->getNumChildShapes()) index = 0;
        if (compound->getNumChildShapes() == 0) return nullptr;
        shape = compound->getChildShape(index);
    }
    const auto* leaf = static_cast<const PhysicsTag*>(shape->getUserPointer());
    return leaf ? leaf->collider : nullptr;
}

// Coarse test on the whole object, before any shape is tested. An object holding colliders on
// layers 1 and 3 has layers 0b1010 and passes mask 0b0010, though a hit on its layer 3 collider
// must still be refused by AcceptsCollider.
bool Accepts(const btBroadphaseProxy* proxy, uint32_t mask, QueryTriggers triggers) {
    const PhysicsTag* t = TagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!t || !(t->layers & mask)) return false;
    return !(t->trigger && triggers == QueryTriggers::Ignore);
}

bool AcceptsCollider(const Collider* c, uint32_t mask, QueryTriggers triggers) {
    return c && (c->LayerBit() & mask) && !(c->IsTrigger() && triggers == QueryTriggers::Ignore);
}

// Works in two modes, chosen by whether hits is empty. Closest mode shrinks m_closestHitFraction
// with each accepted hit so that Bullet skips anything farther; buffer mode leaves it alone so
// that the full ray is searched. The caller must set mask, triggers, from, to and length before
// the test.
struct RayCollector : btCollisionWorld::RayResultCallback {
    uint32_t mask;
    QueryTriggers triggers;
    btVector3 from, to;
    float length;
    std::span<RaycastHit> hits;  // empty: closest hit only, into `closest`
    RaycastHit closest;
    bool found = false;
    int count = 0;
    bool truncated = false;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(proxy, mask, triggers); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = ColliderFromRay(r.m_collisionObject, r.m_localShapeInfo);
        // Returning the unchanged fraction lets the ray go on past a refused collider to whatever
        // lies behind it.
        if (!AcceptsCollider(c, mask, triggers)) return m_closestHitFraction;
        RaycastHit hit;
        hit.collider = c;
        // The fraction runs from 0 to 1 along from..to, so 0.25 of a 40 metre ray is 10 metres.
        hit.distance = r.m_hitFraction * length;
        hit.point = FromBt(from.lerp(to, r.m_hitFraction));
        // Some shapes report the normal in object space; the object's rotation turns it into world
        // space.
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hit.normal = FromBt(n.length2() > 0 ? n.normalized() : n);
        m_collisionObject = r.m_collisionObject;
        if (hits.empty()) {
            closest = hit;
            found = true;
            m_closestHitFraction = r.m_hitFraction;
            return r.m_hitFraction;
        }
        // One hit per collider (meshes report entry and exit faces): keep its nearest.
        for (int j = 0; j < count; ++j) {
            if (hits[static_cast<size_t>(j)].collider != c) continue;
            // An earlier hit at least as near wins. Otherwise the old entry is removed by closing
            // the gap, and the nearer hit is inserted below as if new.
            if (hits[static_cast<size_t>(j)].distance <= hit.distance) return m_closestHitFraction;
            for (int k = j; k + 1 < count; ++k) hits[static_cast<size_t>(k)] = hits[static_cast<size_t>(k + 1)];
            --count;
            break;
        }
        // Keep the nearest ones, sorted; a full buffer drops the farthest.
        if (count == static_cast<int>(hits.size())) {
            truncated = true;
            // With room for two and distances 3 and 8 stored, a hit at 9 is refused, while one at
            // 5 pushes out the 8. Both cases set truncated.
            if (hit.distance >= hits[static_cast<size_t>(count - 1)].distance) return m_closestHitFraction;
            --count;
        }
        int i = count++;
        // Insertion from the back keeps the list sorted; equal distances stay in order of arrival.
        while (i > 0 && hits[static_cast<size_t>(i - 1)].distance > hit.distance) {
            hits[static_cast<size_t>(i)] = hits[static_cast<size_t>(i - 1)];
            --i;
        }
        hits[static_cast<size_t>(i)] = hit;
        return m_closestHitFraction;
    }
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* query;
    uint32_t mask;
    QueryTriggers triggers;
    unsigned stamp;
    std::span<Collider*> out;
    int found = 0;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(proxy, mask, triggers); }

    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // Bullet may put the probe on either side of the pair.
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == query ? w1 : w0;
        Collider* c = ColliderFromWrapper(other);
        if (!c) {
            const PhysicsTag* t = TagOf(other->getCollisionObject());
            c = t ? t->collider : nullptr;
        }
        // The callback runs per contact point, so one collider can arrive many times. The stamp
        // lets it through once per query, without a set to fill or marks to clear.
        if (!AcceptsCollider(c, mask, triggers) || c->queryStamp == stamp) return 0;
        c->queryStamp = stamp;
        if (found < static_cast<int>(out.size())) out[static_cast<size_t>(found)] = c;
        // Counts past the end of the buffer too, which is how callers detect truncation or ask
        // only whether anything was found.
        ++found;
        return 0;
    }
};

// Keeps a ray's end point finite even if the filter's distance is infinite.
constexpr float MaxRayLength = 100000.0f;

}  // namespace

// Member order matters: the world is built from pointers to the parts above it and, being last, is
// destroyed before them.
struct BulletParts {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    PairFilter filter;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

PhysicsWorld::PhysicsWorld() : parts_(std::make_unique<BulletParts>()) {
    world_ = &parts_->world;
    // This callback replaces Bullet's own group and mask test, so AddObject can leave those
    // arguments at their defaults.
    world_->getPairCache()->setOverlapFilterCallback(&parts_->filter);
    world_->setGravity(ToBt(gravity_));
    // Static scenery's bounds are refreshed when it moves, not every step.
    world_->setForceUpdateAllAabbs(false);
    matrix_.fill(AllLayers);
}

PhysicsWorld::~PhysicsWorld() {
    // Components outliving the system (never in a normal run) must not reach back.
    for (Collider* c : colliders_) c->WorldGone({});
    for (RigidBody* b : bodies_) b->WorldGone({});
    // Goes backwards because a removal shortens the array, and the indices still to visit stay
    // valid.
    for (int i = world_->getNumCollisionObjects() - 1; i >= 0; --i)
        world_->removeCollisionObject(world_->getCollisionObjectArray()[i]);
}

void PhysicsWorld::FixedStep() {
    if (automatic_) Simulate(Time::FixedDeltaTime());
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
    gravity_ = gravity;
    world_->setGravity(ToBt(gravity));
    for (RigidBody* b : bodies_) b->GravityChanged({});
}

// ---- layers ----

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    // Layers wrap to 0-31, so 33 means 1 and the shifts below stay in range.
    a &= 31;
    b &= 31;
    // For layers 2 and 5 the bits are 4 and 32: row 2 changes bit 32 and row 5 changes bit 4,
    // which keeps the matrix symmetric.
    const uint32_t bitA = 1u << a, bitB = 1u << b;
    if (collide) {
        matrix_[static_cast<size_t>(a)] |= bitB;
        matrix_[static_cast<size_t>(b)] |= bitA;
    } else {
        matrix_[static_cast<size_t>(a)] &= ~bitB;
        matrix_[static_cast<size_t>(b)] &= ~bitA;
    }
    // Existing pairs were admitted under the old matrix: refresh every object.
    for (RigidBody* body : bodies_) body->LayerMatrixChanged({});
    for (Collider* c : colliders_) c->LayerMatrixChanged({});
    Flush();
}

bool PhysicsWorld::LayersCollide(int a, int b) const { return (CollisionMask(a) >> (b & 31)) & 1u; }

// ---- membership ----

namespace {
// Members keep their index in the list, so leaving is a swap with the last one.
template <class T>
void Join(std::vector<T*>& list, T& member, PhysicsKey key) {
    // The slot is the index the member is about to occupy, so it must be read before the push.
    member.WorldSlot(key) = list.size();
    list.push_back(&member);
}
// Constant time, but it does not keep order: removing B from A, B, C, D gives A, D, C, with D's
// slot set to 1. The check on list[i] makes leaving harmless for a member that is not in the list.
template <class T>
void Leave(std::vector<T*>& list, T& member, PhysicsKey key) {
    const size_t i = member.WorldSlot(key);
    if (i < list.size() && list[i] == &member) {
        list[i] = list.back();
        list[i]->WorldSlot(key) = i;
        list.pop_back();
    }
}
}  // namespace

// Joining only queues the collider; its Settle call comes with the next Flush.
void PhysicsWorld::Register(Collider& c) {
    Join(colliders_, c, {});
    MarkPending(c);
}

void PhysicsWorld::Unregister(Collider& c) {
    Leave(colliders_, c, {});
    // The queue holds raw pointers, so a collider that leaves must be taken out of it as well.
    std::erase(pendingColliders_, &c);
}

void PhysicsWorld::Register(RigidBody& b) { Join(bodies_, b, {}); }

void PhysicsWorld::Unregister(RigidBody& b) {
    Leave(bodies_, b, {});
    std::erase(dirtyBodies_, &b);
}

// Queues a body at most once, so repeated changes before a Flush cost a single Settle.
void PhysicsWorld::MarkDirty(RigidBody& b) {
    if (std::find(dirtyBodies_.begin(), dirtyBodies_.end(), &b) == dirtyBodies_.end()) dirtyBodies_.push_back(&b);
}

void PhysicsWorld::MarkPending(Collider& c) {
    if (std::find(pendingColliders_.begin(), pendingColliders_.end(), &c) == pendingColliders_.end())
        pendingColliders_.push_back(&c);
}

void PhysicsWorld::AddConstraint(btTypedConstraint& constraint, bool disableCollisionsBetweenBodies) {
    world_->addConstraint(&constraint, disableCollisionsBetweenBodies);
}

void PhysicsWorld::RemoveConstraint(btTypedConstraint& constraint) { world_->removeConstraint(&constraint); }

void PhysicsWorld::Flush() {
    // A Settle call that ends up here again returns at once; the outer loop picks up whatever it
    // queued.
    if (flushing_) return;
    flushing_ = true;
    while (!pendingColliders_.empty() || !dirtyBodies_.empty()) {
        // Taking the whole list leaves an empty one behind, so marking during the loop cannot
        // invalidate the iteration. Colliders go before bodies, so a body marked dirty by a
        // collider is settled in the same round.
        const auto pending = std::exchange(pendingColliders_, {});
        for (Collider* c : pending)
            if (c->World() == this) c->Settle({});
        const auto dirty = std::exchange(dirtyBodies_, {});
        for (RigidBody* b : dirty) b->Settle({});
    }
    flushing_ = false;
}

// isBody must match the object's real type, as it decides an unchecked cast. Bullet needs
// addRigidBody for bodies, since only that call enters them into its simulation lists.
void PhysicsWorld::AddObject(btCollisionObject& object, bool isBody) {
    if (isBody)
        world_->addRigidBody(static_cast<btRigidBody*>(&object));
    else
        world_->addCollisionObject(&object);
}

void PhysicsWorld::RemoveObject(btCollisionObject& object, bool isBody) {
    // No broadphase handle means the object is not in the world, so removing it twice does
    // nothing.
    if (!object.getBroadphaseHandle()) return;
    if (isBody)
        world_->removeRigidBody(static_cast<btRigidBody*>(&object));
    else
        world_->removeCollisionObject(&object);
}

void PhysicsWorld::RefreshFilter(btCollisionObject& object) {
    if (!object.getBroadphaseHandle()) return;
    // Pairs are only filtered when they form, so re-enter the broadphase.
    const bool isBody = btRigidBody::upcast(&object) != nullptr;
    RemoveObject(object, isBody);
    AddObject(object, isBody);
}

// ---- stepping ----

void PhysicsWorld::SyncTransforms() {
    // Settles queued work before the colliders are synced; the second Flush handles what the
    // syncing itself queued.
    Flush();
    // Indexing and rereading the size keep the loop valid if the list is reallocated during a
    // sync.
    for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->SyncToNode({});
    Flush();
}

void PhysicsWorld::SyncBeforeStep() {
    SyncTransforms();
    // Bodies come after colliders, once rebuilds have been settled.
    for (RigidBody* b : bodies_) b->SyncBeforeStep({});
}

void PhysicsWorld::WriteBack() {
    for (RigidBody* b : bodies_) b->SyncAfterStep({});
}

void PhysicsWorld::Simulate(float seconds) {
    if (seconds <= 0) return;
    // Stored before the sync so that bodies asking for LastStep during this step get its length.
    lastStep_ = seconds;
    SyncBeforeStep();
    // Zero substeps selects Bullet's variable mode: one step of exactly `seconds`, with no time
    // carried over to the next call.
    world_->stepSimulation(seconds, 0, seconds);
    // Bodies are written back before contacts are dispatched, so handlers run after the nodes have
    // been updated.
    WriteBack();
    contacts_.Gather(parts_->dispatcher);
    contacts_.Dispatch();
    // Settles changes that contact handlers made during the dispatch.
    Flush();
}

// ---- queries ----

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, const QueryFilter& filter) {
    Flush();
    // Unit length makes hit distances metres: (0, 0, 5) becomes (0, 0, 1) and does not stretch the
    // ray.
    const Vector3 dir = direction.Normalized();
    const float length = std::min(filter.maxDistance, MaxRayLength);
    // Written as !(length > 0) so that a NaN distance is refused along with zero and negative
    // ones.
    if (dir.SqrMagnitude() == 0 || !(length > 0)) return false;
    RayCollector cb;
    cb.mask = filter.layerMask;
    cb.triggers = filter.triggers;
    cb.from = ToBt(origin);
    cb.to = ToBt(origin + dir * length);
    cb.length = length;
    world_->rayTest(cb.from, cb.to, cb);
    // On a miss the caller's hit is left untouched.
    if (cb.found) hit = cb.closest;
    return cb.found;
}

QueryResult PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, std::span<RaycastHit> hits,
                                     const QueryFilter& filter) {
    Flush();
    const Vector3 dir = direction.Normalized();
    const float length = std::min(filter.maxDistance, MaxRayLength);
    // An empty buffer must return here, because the collector would take it as a request for the
    // closest hit only.
    if (hits.empty() || dir.SqrMagnitude() == 0 || !(length > 0)) return {};
    RayCollector cb;
    cb.mask = filter.layerMask;
    cb.triggers = filter.triggers;
    cb.from = ToBt(origin);
    cb.to = ToBt(origin + dir * length);
    cb.length = length;
    cb.hits = hits;
    world_->rayTest(cb.from, cb.to, cb);
    return {cb.count, cb.truncated};
}

namespace {
// Tests a temporary object that is never added to the world, so it leaves no pairs behind.
// Filtering comes from the collector, not from PairFilter and the layer matrix. The result is the
// number of distinct colliders, which may exceed the size of out.
int ContactQuery(btCollisionWorld& world, btCollisionShape& shape, const btTransform& t, uint32_t mask,
                 QueryTriggers triggers, unsigned stamp, std::span<Collider*> out) {
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(t);
    OverlapCollector cb;
    cb.query = &probe;
    cb.mask = mask;
    cb.triggers = triggers;
    cb.stamp = stamp;
    cb.out = out;
    world.contactTest(&probe, cb);
    return cb.found;
}
}  // namespace

QueryResult PhysicsWorld::OverlapSphere(Vector3 centre, float radius, std::span<Collider*> colliders,
                                        const QueryFilter& filter) {
    Flush();
    // A zero or negative radius becomes a tiny sphere, which acts much like a point test.
    btSphereShape sphere(std::max(radius, 1e-4f));
    const int found = ContactQuery(*world_, sphere, ToBt(centre, Quaternion::Identity()), filter.layerMask,
                                   filter.triggers, NextQueryStamp(), colliders);
    const int size = static_cast<int>(colliders.size());
    // With a buffer of 4 and 6 colliders found, the result is 4 and truncated.
    return {std::min(found, size), found > size};
}

bool PhysicsWorld::CheckSphere(Vector3 centre, float radius, const QueryFilter& filter) {
    Flush();
    btSphereShape sphere(std::max(radius, 1e-4f));
    // The empty span stores nothing; only the count matters.
    return ContactQuery(*world_, sphere, ToBt(centre, Quaternion::Identity()), filter.layerMask, filter.triggers,
                        NextQueryStamp(), {}) > 0;
}

bool PhysicsWorld::CheckBox(Vector3 centre, Vector3 halfExtents, Quaternion rotation, const QueryFilter& filter) {
    Flush();
    // Each axis is clamped separately, so a flat box stays valid.
    btBoxShape box(ToBt(Vector3::Max(halfExtents, {1e-4f, 1e-4f, 1e-4f})));
    box.setMargin(0);
    return ContactQuery(*world_, box, ToBt(centre, rotation), filter.layerMask, filter.triggers, NextQueryStamp(), {}) >
           0;
}

// Compares bounds only, so a collider can be listed although its actual shape misses the box. The
// previous contents of out are discarded.
void PhysicsWorld::CollidersInBox(Vector3 min, Vector3 max, std::vector<Collider*>& out) {
    Flush();
    out.clear();
    struct Visitor : btBroadphaseAabbCallback {
        std::vector<Collider*>* out;
        unsigned stamp;
        void Add(Collider* c) {
            if (c && c->queryStamp != stamp) {
                c->queryStamp = stamp;
                out->push_back(c);
            }
        }
        bool process(const btBroadphaseProxy* proxy) override {
            const PhysicsTag* t = TagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            if (!t) return true;
            // A body's bounds cover the whole object, so all its non-trigger colliders are added,
            // even those outside the box. Triggers are skipped there because they have objects of
            // their own, which are visited separately.
            if (t->kind == PhysicsTag::Kind::Collider)
                Add(t->collider);
            else
                for (Collider* c : t->body->Colliders())
                    if (!c->IsTrigger()) Add(c);
            return true;
        }
    } visitor;
    visitor.out = &out;
    visitor.stamp = NextQueryStamp();
    world_->getBroadphase()->aabbTest(ToBt(min), ToBt(max), visitor);
}

}  // namespace Engine
