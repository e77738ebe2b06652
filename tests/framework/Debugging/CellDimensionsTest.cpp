/*
 * Checks the box that CellDimensions reports, both in its local frame and in the world, for a node
 * placed at (100, 0, 50). The fixture resets the world around every test and keeps a plain pointer
 * to the component, which is only meant to be used between the two resets. The tests change the
 * node or a field and read GetBounds straight afterwards, without stepping the world, so the box
 * has to follow such a change at once.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "framework/Debugging/CellDimensions.h"

using Engine::Vector3;
using KorVane::Debugging::CellDimensions;

namespace {
struct CellDimensionsTest : ::testing::Test {
    void SetUp() override {
        Engine::World::Reset();
        auto& object = Engine::World::Current().CreateObject("Cell");
        object.Node().SetPosition({100, 0, 50});
        cell = object.AddComponent<CellDimensions>();
    }
    void TearDown() override { Engine::World::Reset(); }
    CellDimensions* cell = nullptr;
};

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
    EXPECT_NEAR(a.z, b.z, 1e-3);
}
}  // namespace

TEST_F(CellDimensionsTest, DefaultBoxStandsOnTheNodeOrigin) {
    EXPECT_EQ(cell->LocalBounds().center, Vector3(0, 5, 0));
    EXPECT_EQ(cell->LocalBounds().extents, Vector3(5, 5, 5));
    ExpectNear(cell->GetBounds().center, {100, 5, 50});
    ExpectNear(cell->GetBounds().extents, {5, 5, 5});
}

TEST_F(CellDimensionsTest, TurnedAndScaledNodesEncloseTheTransformedCorners) {
    cell->Node().SetEulerAngles({0, 45, 0});
    // Turned 45 degrees about y, a half size of 5 on x and z reaches 5 * 0.7071 + 5 * 0.7071 =
    // 7.0711 on both axes.
    ExpectNear(cell->GetBounds().extents, {7.0711f, 5, 7.0711f});
    ExpectNear(cell->GetBounds().center, {100, 5, 50});
    cell->Node().SetEulerAngles({0, 0, 0});
    cell->Node().SetLocalScale({2, 1, 1});
    ExpectNear(cell->GetBounds().extents, {10, 5, 5});
}

TEST_F(CellDimensionsTest, NegativeSizeStillGivesPositiveWorldExtents) {
    cell->CellSize = {-10, 10, 10};
    // The local box keeps the sign of the size, -10 / 2 = -5, while the world box below has to
    // report 5.
    EXPECT_EQ(cell->LocalBounds().extents.x, -5);
    ExpectNear(cell->GetBounds().extents, {5, 5, 5});
    // The centre follows the signed width too: x moves from 100 to 90.
    ExpectNear(cell->GetBounds().center, {90, 5, 50});
}

// A subclass that reports another local box: the world box still comes from the fields.
struct WiderCell : CellDimensions {
    Engine::Bounds LocalBounds() const override { return Engine::Bounds({0, 0, 0}, {100, 100, 100}); }
};

TEST_F(CellDimensionsTest, WorldBoxIgnoresAnOverriddenLocalBox) {
    auto* wide = Engine::World::Current().CreateObject("Wide").AddComponent<WiderCell>();
    ExpectNear(wide->GetBounds().extents, {5, 5, 5});
}
