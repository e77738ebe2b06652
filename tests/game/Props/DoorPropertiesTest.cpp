/*
 * Checks how a door answers an entrant: which way it swings, how long it takes and when it carves
 * the navigation mesh. The fixture builds one door in a fresh world, the tests call its handlers
 * directly in place of real physics contacts, and stepped frames then carry the swing, whose yaw
 * is read back.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "game/Gameplay/Props/DoorProperties.h"

namespace Brakmor::Tests {
namespace {

constexpr int ENTRANT_LAYER = 3;

class DoorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Reset();
        Engine::SceneObject& object = world.CreateObject("Door");
        obstacle = object.AddComponent<Engine::NavigationObstacle>();
        // Switched on beforehand so that CreationSwitchesCarvingOff can tell that the door turned
        // it off.
        obstacle->SetCarving(true);
        trigger = object.AddComponent<Engine::BoxCollider>();
        // Adding the door between Begin and EndConstruction lets its fields be filled in before
        // its creation is completed.
        world.BeginConstruction();
        door = object.AddComponent<DoorProperties>();
        door->DoorTrigger = trigger;
        door->TriggerLayerMask = 1u << ENTRANT_LAYER;
        door->TargetRotation = {0, 90, 0};
        door->ExecutionTime = 1;
        world.EndConstruction({&object});
    }
    void TearDown() override { Engine::World::Reset(); }

    Engine::Collider& Entrant(Engine::Vector3 position, int layer = ENTRANT_LAYER) {
        Engine::SceneObject& object = world.CreateObject("Entrant");
        object.SetLayer(layer);
        object.Node().SetPosition(position);
        return *object.AddComponent<Engine::BoxCollider>();
    }
    // Euler angles read back in the range 0 to 360, so a swing to -90 shows as 270.
    float Yaw() const { return door->Node().LocalRotation().EulerAngles().y; }
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }

    Engine::World& world = Engine::World::Current();
    DoorProperties* door = nullptr;
    Engine::NavigationObstacle* obstacle = nullptr;
    Engine::Collider* trigger = nullptr;
};

TEST_F(DoorTest, CreationSwitchesCarvingOff) { EXPECT_FALSE(obstacle->Carving()); }

// The door faces +z: whoever comes from the front pushes it the other way round.
TEST_F(DoorTest, SwingsAwayFromTheEntrantThenCarves) {
    struct Case {
        Engine::Vector3 entrant;
        float openYaw;
    };
    for (const Case& c : {Case{{0, 0, 2}, 270}, Case{{0, 0, -2}, 90}}) {
        // The door opens only once, so each case needs a newly built one.
        SetUp();
        door->OnTriggerBegin(Entrant(c.entrant));
        EXPECT_TRUE(door->DoorMoving());
        EXPECT_FALSE(trigger->Enabled()) << "the door opens only once";
        // The swing lasts 1 s: five frames of 0.1 s reach its middle, and the six after that bring
        // the total to 1.1 s, safely past its end.
        Frames(5, 0.1f);
        EXPECT_FALSE(obstacle->Carving()) << "no carving while swinging";
        Frames(6, 0.1f);
        EXPECT_FALSE(door->DoorMoving());
        EXPECT_NEAR(Yaw(), c.openYaw, 0.5f) << "entrant at z " << c.entrant.z;
        EXPECT_TRUE(obstacle->Carving());
    }
}

TEST_F(DoorTest, IgnoresOtherLayersAndASecondContactOfTheSameStep) {
    door->OnTriggerBegin(Entrant({0, 0, 2}, ENTRANT_LAYER + 1));
    EXPECT_FALSE(door->DoorMoving());
    door->OnTriggerBegin(Entrant({0, 0, 2}));
    // Called directly, the handler runs although the trigger is already disabled. The first
    // contact turned 90 into -90; a second flip would give 90 again.
    door->OnTriggerBegin(Entrant({0, 0, 2}));
    EXPECT_EQ(door->TargetRotation.y, -90) << "two contacts must not flip the angles back";
}

TEST_F(DoorTest, AHitMidSwingFreezesTheDoorWithoutCarving) {
    // An entrant from behind makes the yaw rise from 0 to 90 without wrapping, so the half-open
    // bounds can be plain comparisons.
    door->OnTriggerBegin(Entrant({0, 0, -2}));
    Frames(5, 0.1f);
    const float halfOpen = Yaw();
    EXPECT_GT(halfOpen, 10);
    EXPECT_LT(halfOpen, 80);
    door->HandleImpact({}, Engine::Quaternion::Identity());
    // Long enough to finish the swing had the hit not stopped it.
    Frames(10, 0.1f);
    EXPECT_NEAR(Yaw(), halfOpen, 1e-3f);
    EXPECT_FALSE(obstacle->Carving());
    EXPECT_FALSE(obstacle->Enabled());
}

TEST_F(DoorTest, ATooShortSwingTakesTheMinimumTime) {
    door->ExecutionTime = 0;
    door->OpenDoor({0, 0, -1});
    EXPECT_FLOAT_EQ(door->ExecutionTime, DoorProperties::MINIMUM_EXECUTION_TIME);
    // A single 0.02 s frame is enough to complete a swing of the minimum time.
    Frames(1, 0.02f);
    EXPECT_NEAR(Yaw(), 90, 0.5f);
}

}  // namespace
}  // namespace Brakmor::Tests
