/*
 * Checks the life cycle of two singleton bases: one creates its component on first access, the
 * other only finds an instance that was placed by hand. Both lookups go through the current world,
 * so a scene has to exist before an instance is made, and the world is reset around a test.
 * Destroying the owner must clear the lookup, and a second placed instance must remove itself
 * without disturbing the first.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "framework/Helpers/SingletonOnlyManualCreationAllowed.h"

namespace KorVane::Tests {

class AutoManager : public Helpers::Singleton<AutoManager> {
    BRAKMOR_REFLECTED(AutoManager, Engine::Component)
};
BRAKMOR_REFLECT(AutoManager) {}

class PlacedManager : public Helpers::SingletonOnlyManualCreationAllowed<PlacedManager> {
    BRAKMOR_REFLECTED(PlacedManager, Engine::Component)
public:
    // Static, so the count can still be read after the instance is gone. A test has to set it to
    // zero before counting.
    static inline int destroyed = 0;
    void OnDestroy() override {
        ++destroyed;
        // The override replaces the base hook, so the base version must be called for its own
        // handling of destruction to run.
        SingletonOnlyManualCreationAllowed::OnDestroy();
    }
};
BRAKMOR_REFLECT(PlacedManager) {}

class Marker : public Engine::Component {};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::World::Reset(); }
    void TearDown() override { Engine::World::Reset(); }
    // Bound when the fixture is built, before SetUp runs, so it relies on Reset keeping the same
    // world object.
    Engine::World& world = Engine::World::Current();
};

TEST_F(SingletonTest, AutoCreatedOnceAndNamedAfterTheKind) {
    world.CreateScene("First");
    AutoManager* a = AutoManager::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(AutoManager::Instance(), a);
    EXPECT_EQ(a->Owner().Name(), "AutoManager");
    // Two accesses left one object in the scene, so the second one created nothing.
    EXPECT_EQ(world.SceneAt(0).ObjectCount(), 1);
    EXPECT_EQ(a->ExecutionOrder(), -10);

    // Destroyed: the next access makes a new one.
    world.Destroy(a->Owner());
    AutoManager* b = AutoManager::Instance();
    ASSERT_NE(b, nullptr);
    // Only liveness is checked, not a different address, because freed memory may be reused.
    EXPECT_FALSE(b->IsDestroyed());
}

TEST_F(SingletonTest, FindNeverCreates) {
    Engine::Scene& scene = world.CreateScene("First");
    EXPECT_EQ(AutoManager::Find(), nullptr);
    EXPECT_EQ(scene.ObjectCount(), 0);
    AutoManager* made = AutoManager::Instance();
    EXPECT_EQ(AutoManager::Find(), made);
    world.Destroy(made->Owner());
    EXPECT_EQ(AutoManager::Find(), nullptr);
    EXPECT_EQ(scene.ObjectCount(), 0);
}

TEST_F(SingletonTest, LookupOnlyFindsActiveInstancesAndMayGiveNone) {
    Engine::Scene& scene = world.CreateScene("First");
    EXPECT_EQ(PlacedManager::Instance(), nullptr);
    EXPECT_EQ(scene.ObjectCount(), 0);

    Engine::SceneObject& hidden = scene.CreateObject("Hidden");
    hidden.SetActive(false);
    hidden.AddComponent<PlacedManager>();
    // The inactive instance is not found, and it does not make the one placed below count as a
    // duplicate either.
    EXPECT_EQ(PlacedManager::Instance(), nullptr);

    // Found by a lookup before its own creation hook: it stays when the hook runs.
    world.BeginConstruction();
    Engine::SceneObject& placed = scene.CreateObject("Placed");
    auto* manager = placed.AddComponent<PlacedManager>();
    EXPECT_EQ(PlacedManager::Instance(), manager);
    world.EndConstruction({&placed});
    EXPECT_EQ(PlacedManager::Instance(), manager);
    EXPECT_FALSE(placed.IsDestroyed());

    world.Destroy(placed);
    EXPECT_EQ(PlacedManager::Instance(), nullptr);
}

TEST_F(SingletonTest, SecondInstanceRemovesItsWholeObject) {
    Engine::Scene& scene = world.CreateScene("First");
    auto* first = scene.CreateObject("A").AddComponent<PlacedManager>();
    Engine::SceneObject& second = scene.CreateObject("B");
    auto* marker = second.AddComponent<Marker>();
    // A raw pointer would dangle once the object is destroyed, while the reference turns false and
    // can still be tested.
    const Engine::Ref<Engine::Component> markerRef(marker);
    PlacedManager::destroyed = 0;
    second.AddComponent<PlacedManager>();
    EXPECT_TRUE(second.IsDestroyed());
    EXPECT_FALSE(markerRef);
    EXPECT_EQ(PlacedManager::destroyed, 1);
    // The destroy hook of the duplicate has run by now and must not have cleared the entry of the
    // first instance.
    EXPECT_EQ(PlacedManager::Instance(), first);
    // One per object.
    EXPECT_EQ(first->Owner().AddComponent<PlacedManager>(), nullptr);
}

}  // namespace KorVane::Tests
