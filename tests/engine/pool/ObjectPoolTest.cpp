/*
 * Checks an object pool that hands out instances of a template and takes them back for reuse. A
 * probe component counts its creation, spawn and despawn hooks, so a test can tell a reused
 * instance from a new one. The template is registered before any spawn, and the pool counts
 * instances by the template's pointer.
 */
#include <gtest/gtest.h>

#include "engine/content/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/pool/IPoolable.h"
#include "engine/pool/ObjectPool.h"

namespace PoolTests {

using namespace Engine;

class PoolProbe : public Component, public IPoolable {
    BRAKMOR_REFLECTED(PoolProbe, Component)
public:
    int created = 0, spawned = 0, despawned = 0;
    bool activeAtSpawn = false;
    int Counter = 0;  // per-use state that the spawn hook resets
    void OnCreate() override { ++created; }
    void OnSpawned() override {
        ++spawned;
        // Recorded inside the hook, to show that the object is already active by the time the hook
        // runs.
        activeAtSpawn = Owner().ActiveInHierarchy();
        Counter = 0;
    }
    void OnDespawned() override { ++despawned; }
};

// Registers the probe under its type name, which is how the template's component entries refer to
// it.
BRAKMOR_REFLECT(PoolProbe) { type.Field("Counter", &PoolProbe::Counter); }

class ObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The world goes before the templates, so instances are gone before the template they were
        // made from.
        World::Reset();
        Templates::Clear();
        // The child starts inactive so that the tests can show that hooks reach inactive parts as
        // well. The pointer is to the stored template, and it is also the key for the pool's
        // counts.
        effect_ = &Templates::Add(
            "Effect",
            {{"name", "Effect"},
             {"components", {{{"type", "PoolProbe"}}}},
             {"children", {{{"name", "Part"}, {"active", false}, {"components", {{{"type", "PoolProbe"}}}}}}}});
        World::Current().CreateScene("Main");
    }
    void TearDown() override {
        World::Reset();
        Templates::Clear();
    }
    static PoolProbe* Probe(SceneObject* o) { return o->GetComponent<PoolProbe>(); }
    static PoolProbe* PartProbe(SceneObject* o) { return o->Node().Child(0)->Owner().GetComponent<PoolProbe>(); }

    const Template* effect_ = nullptr;
};

TEST_F(ObjectPoolTest, ReusesDespawnedInstancesAndCallsHooksOnEveryComponent) {
    ObjectPool& pool = World::Current().System<ObjectPool>();
    SceneObject& parent = World::Current().CreateObject("Parent");
    parent.Node().SetPosition({100, 0, 0});

    SceneObject* first = pool.Spawn(*effect_, {1, 2, 3}, Quaternion::Identity(), &parent.Node());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Node().Parent(), &parent.Node());
    // The spawn position is in world space. Under a parent at x = 100 the object still ends up at
    // 1, not 101.
    EXPECT_FLOAT_EQ(first->Node().Position().x, 1.0f);
    EXPECT_EQ(Probe(first)->spawned, 1);
    EXPECT_TRUE(Probe(first)->activeAtSpawn);
    EXPECT_EQ(PartProbe(first)->spawned, 1);  // inactive parts get their hooks too
    // Dirties the instance, so that the zero found after the next spawn proves the spawn hook ran
    // on reuse.
    Probe(first)->Counter = 5;

    EXPECT_TRUE(pool.Despawn(*first));
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(Probe(first)->despawned, 1);
    EXPECT_EQ(PartProbe(first)->despawned, 1);
    EXPECT_EQ(pool.FreeCount(effect_), 1);
    // A returned instance leaves its old parent, so it no longer depends on what happens to that
    // object.
    EXPECT_NE(first->Node().Parent(), &parent.Node());

    SceneObject* second = pool.Spawn(*effect_, {7, 0, 0}, Quaternion::Euler(0, 90, 0), nullptr);
    // Comparing pointers proves that the free instance came back, with its new place, rotation and
    // lack of a parent applied.
    EXPECT_EQ(second, first);
    EXPECT_TRUE(second->ActiveInHierarchy());
    EXPECT_EQ(second->Node().Parent(), nullptr);
    EXPECT_FLOAT_EQ(second->Node().Position().x, 7.0f);
    EXPECT_EQ(Probe(second)->created, 1);  // made once, used twice
    EXPECT_EQ(Probe(second)->spawned, 2);
    EXPECT_EQ(Probe(second)->Counter, 0);
    // A second spawn while the first is out makes a new instance.
    SceneObject* third = pool.Spawn(*effect_, {0, 0, 0}, Quaternion::Identity());
    EXPECT_NE(third, second);
    EXPECT_EQ(pool.SpawnedCount(effect_), 2);
}

TEST_F(ObjectPoolTest, DespawningWhatThePoolDidNotMakeIsALoggedNoOp) {
    ObjectPool& pool = World::Current().System<ObjectPool>();
    SceneObject& stranger = World::Current().CreateObject("Stranger");
    // Has to exist before the call whose warning it should catch.
    LogCapture log;
    EXPECT_FALSE(pool.Despawn(stranger));
    EXPECT_TRUE(stranger.ActiveSelf());
    EXPECT_TRUE(log.Contains("Stranger", LogLevel::Warning));

    SceneObject* o = pool.Spawn(*effect_);
    EXPECT_TRUE(pool.Despawn(*o));
    // The instance is still alive in the pool, so its hook count can be read after the refusal.
    EXPECT_FALSE(pool.Despawn(*o));  // already back: no second despawn hook
    EXPECT_EQ(Probe(o)->despawned, 1);
}

TEST_F(ObjectPoolTest, DespawnAllBelowANodeLeavesOthersAlone) {
    ObjectPool& pool = World::Current().System<ObjectPool>();
    SceneObject& director = World::Current().CreateObject("Director");
    SceneObject& cell = World::Current().CreateObject("Cell", &director.Node());
    SceneObject* a = pool.Spawn(*effect_, &director.Node());
    SceneObject* nested = pool.Spawn(*effect_, &cell.Node());
    SceneObject* inner = pool.Spawn(*effect_, &a->Node());  // a pooled object inside another
    SceneObject* elsewhere = pool.Spawn(*effect_);
    LogCapture log;
    // Takes back a, nested and inner. The last sits inside another pooled object, so it must be
    // returned in its own right and not carried off with its host.
    EXPECT_EQ(pool.DespawnAllBelow(director.Node()), 3);
    // A warning would mean that an instance was handed back twice, for instance inner once through
    // its host and once by itself.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_FALSE(pool.IsSpawned(*a));
    EXPECT_FALSE(pool.IsSpawned(*nested));
    EXPECT_FALSE(pool.IsSpawned(*inner));
    EXPECT_TRUE(pool.IsSpawned(*elsewhere));
    EXPECT_TRUE(cell.ActiveSelf());  // not pooled: untouched
    EXPECT_EQ(Probe(inner)->despawned, 1);
}

TEST_F(ObjectPoolTest, InstancesDestroyedElsewhereAreForgotten) {
    ObjectPool& pool = World::Current().System<ObjectPool>();
    SceneObject* o = pool.Spawn(*effect_);
    pool.Despawn(*o);
    World::Current().Destroy(*o);
    // The free instance was destroyed through the world, not the pool, and the count must drop
    // without a step.
    EXPECT_EQ(pool.FreeCount(effect_), 0);
    SceneObject* fresh = pool.Spawn(*effect_);
    ASSERT_NE(fresh, nullptr);
    // One spawn, not two: the pool built a new instance and did not hand out the destroyed one.
    EXPECT_EQ(Probe(fresh)->spawned, 1);
}

}  // namespace PoolTests
