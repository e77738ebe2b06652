/*
 * Tests the player's damage feedback, velocity and shadow distance, then the helicopter's
 * placement over a cell and its flight to the next one. Set-up provides a camera, a marker
 * template and a known screen size, and MakePlayer wires up the overlay and health that the tests
 * read back through the fixture. Damage enters through Hit, which hands an attack straight to the
 * player's collider. The helicopter tests add a chain of rig, elevation and helicopter and move it
 * with AlignWithBounds, running frames where the move is animated.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "framework/Combat/Health/Attack.h"
#include "framework/Helpers/GraphicsUtils.h"
#include "game/Gameplay/Player/Player.h"
#include "game/Gameplay/Player/PlayerHelicopter.h"
#include "tests/framework/Combat/Fixture/CombatFixture.h"

using Brakmor::Player;
using Brakmor::PlayerHelicopter;
using Engine::Vector3;
using KorVane::Helpers::GraphicsUtils;

namespace {

// A known screen size lets the tests name marker positions in pixels, such as (400, 300) for the
// centre.
constexpr int SCREEN_W = 800;
constexpr int SCREEN_H = 600;

class PlayerTest : public KorVane::Tests::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        folder = std::make_unique<KorVane::Tests::TempDataFolder>();
        Engine::Application::SetScreenSize(SCREEN_W, SCREEN_H);
        auto& cameraObject = world.CreateObject("Camera");
        cameraObject.SetTag("MainCamera");
        // The camera is left at the origin looking along +z, so a positive z is in view and a
        // negative one lies behind it.
        cameraObject.AddComponent<Engine::Camera>();
        // With both anchors at the corner (0, 0), the marker's anchored position can be compared
        // directly with screen pixels.
        AddTemplate("Marker", {{"components",
                                {{{"type", "LayoutRect"}, {"AnchorMin", {0, 0}}, {"AnchorMax", {0, 0}}},
                                 {{"type", "Image"}, {"Color", {1, 0.2, 0.1, 1}}}}}});
    }

    // The player on a box at `position`, with the overlay, a red vignette and the marker.
    Player& MakePlayer(Vector3 position) {
        // The fixture's canvas, vignette and health pointers are overwritten here and refer to the
        // player made last.
        auto& canvasObject = world.CreateObject("Overlay");
        canvas = canvasObject.AddComponent<Engine::Canvas>();
        auto& vignetteObject = world.CreateObject("Vignette", &canvasObject.Node());
        vignette = vignetteObject.AddComponent<Engine::Image>();
        // The red of 0.9 lets a test see that a hit changes the alpha and leaves the colour alone.
        vignette->SetColor({0.9f, 0, 0, 1});
        auto& object = world.CreateObject("Player");
        // Kept inactive until the health, overlay and marker template are assigned, so the player
        // starts with its references in place.
        object.SetActive(false);
        object.Node().SetPosition(position);
        object.AddComponent<Engine::BoxCollider>();
        health = object.AddComponent<KorVane::Combat::Health::Health>();
        health->MaxHealth = 100;
        auto* player = object.AddComponent<Player>();
        player->PlayerHealthCanvas = canvas;
        player->FullScreenPlayerHealthIndicator = vignette;
        player->DamageIndicatorTemplate = Ref("Marker");
        object.SetActive(true);
        return *player;
    }

    // A shot of `damage` from a point in front of the camera onto the player's box.
    void Hit(Player& player, float damage, Vector3 from) {
        auto& shot = world.CreateObject("Shot");
        shot.Node().SetPosition(from);
        auto* attack = shot.AddComponent<KorVane::Combat::Health::Attack>();
        attack->Damage = damage;
        // All layer bits are set, so the player's layer cannot make the attack miss. The trigger
        // is called by hand, so the damage arrives without a physics step.
        attack->HitLayerMask = 0xffffffffu;
        attack->OnTriggerBegin(*player.Owner().GetComponent<Engine::Collider>());
    }

    // Takes the first canvas child that is not the vignette, or null when no marker was made.
    // Renaming the vignette would break this search.
    Engine::SceneObject* Marker() const {
        for (int i = 0; i < canvas->Node().ChildCount(); ++i)
            if (canvas->Node().Child(i)->Owner().Name() != "Vignette") return &canvas->Node().Child(i)->Owner();
        return nullptr;
    }

    Engine::Canvas* canvas = nullptr;
    Engine::Image* vignette = nullptr;
    KorVane::Combat::Health::Health* health = nullptr;
};

}  // namespace

TEST_F(PlayerTest, HitsShowTheVignetteCubedAndAMarkerWhereTheShotLanded) {
    Player& player = MakePlayer({0, 0, 20});
    EXPECT_FALSE(canvas->Owner().ActiveSelf());
    Hit(player, 50, {0, 0, 10});
    EXPECT_TRUE(canvas->Owner().ActiveSelf());
    EXPECT_NEAR(vignette->GetColor().a, 0.125f, 1e-5f);  // half the health lost, cubed
    EXPECT_FLOAT_EQ(vignette->GetColor().r, 0.9f);
    Engine::SceneObject* marker = Marker();
    ASSERT_NE(marker, nullptr);
    // The alpha runs from 0.6 to 1 with the share, so the half used here gives 0.8.
    EXPECT_NEAR(marker->GetComponent<Engine::Image>()->GetColor().a, 0.4f * 0.5f + 0.6f, 1e-5f);
    const auto at = marker->GetComponent<Engine::LayoutRect>()->AnchoredPosition();
    // The shot comes from straight ahead on the camera's axis, so the marker belongs at the
    // centre, with one pixel of slack.
    EXPECT_NEAR(at.x, SCREEN_W / 2.0f, 1);
    EXPECT_NEAR(at.y, SCREEN_H / 2.0f, 1);

    // Healing back to full hides the overlay at once, with no frame run in between.
    health->AddHealth(100);
    EXPECT_FALSE(canvas->Owner().ActiveSelf());
    EXPECT_NEAR(vignette->GetColor().a, 0, 1e-6f);
}

TEST_F(PlayerTest, MarkerStaysOnScreenAndNoneForAHitBehindTheCamera) {
    Player& right = MakePlayer({200, 0, 20});
    Hit(right, 10, {200, 0, 10});
    Engine::SceneObject* marker = Marker();
    ASSERT_NE(marker, nullptr);
    // The hit is 200 m to the side and about 20 m ahead, far outside the view, so x is held at the
    // right edge, 800.
    EXPECT_FLOAT_EQ(marker->GetComponent<Engine::LayoutRect>()->AnchoredPosition().x, SCREEN_W);

    Engine::World::Reset();
    // The reset took the camera with it, so the set-up is repeated before another player is made.
    SetUp();
    Player& behind = MakePlayer({0, 0, -20});
    Hit(behind, 10, {0, 0, -10});
    EXPECT_EQ(Marker(), nullptr);
    EXPECT_TRUE(canvas->Owner().ActiveSelf());  // the vignette still shows
}

TEST_F(PlayerTest, ShadowDistanceNeverBelowFifty) {
    Player& player = MakePlayer({});
    const struct {
        float height, diagonal, expected;
    } cases[] = {{10, 10, 50}, {0, 0, 50}, {40, 20, 65}, {-100, 10, 50}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(player.CalculateTargetShadowDistance(c.height, c.diagonal), c.expected) << c.height;
}

TEST_F(PlayerTest, VelocityOfAStillFrameUsesTheSmallestStep) {
    Player& player = MakePlayer({});
    // This frame gives the player a previous position to measure the move from.
    Frames(1);
    player.Node().SetPosition({0.01f, 0, 0});
    // The frame has a time step of zero. Moving 0.01 m at a speed of 10 means the divisor was held
    // at 0.001 s, which avoids a division by zero.
    Frames(1, 0);
    EXPECT_NEAR(player.GetVelocity().x, 10, 1e-3f);
}

namespace {

class HelicopterTest : public PlayerTest {
protected:
    PlayerHelicopter& MakeHelicopter(float elevationHeight) {
        auto& rig = world.CreateObject("PlayerRig");
        auto& elevation = world.CreateObject("Elevation", &rig.Node());
        // The -30 is just a starting value; alignment replaces it with the distance computed for
        // the cell.
        elevation.Node().SetLocalPosition({0, elevationHeight, -30});
        auto& object = world.CreateObject("Helicopter", &elevation.Node());
        object.SetActive(false);
        object.AddComponent<KorVane::Combat::Health::Health>();
        auto* heli = object.AddComponent<PlayerHelicopter>();
        // The rig and elevation are assigned before the object is activated, as both are needed to
        // move the helicopter.
        heli->PlayerRig = &rig;
        heli->Elevation = &elevation;
        object.SetActive(true);
        return *heli;
    }
};

}  // namespace

TEST_F(HelicopterTest, AlignmentSetsHeightDistanceAndShadow) {
    struct Case {
        Engine::Bounds cell;
        float elevation;
        Vector3 rig;
        float distance, shadow;
    } cases[] = {
        // Spread within 5 m of the centre: the least distance, 6 m.
        {{{10, 0, 20}, {6, 4, 8}}, 30, {10, 10, 20}, 6, 50},
        {{{0, 5, 0}, {60, 10, 80}}, 40, {0, 12, 0}, 50, 40 + 12 + 50 + 5},
    };
    // Half the ground diagonal of a 6 by 8 cell is 5, which is raised to 6 for the distance; a 60
    // by 80 cell gives 50. The first shadow distance is 30 + 10 + 5 + 5 = 50, using the 5 and not
    // the raised 6.
    for (const Case& c : cases) {
        PlayerHelicopter& heli = MakeHelicopter(c.elevation);
        EXPECT_FALSE(heli.Enabled());
        heli.AlignWithBounds(c.cell, false);
        EXPECT_TRUE(heli.Enabled());
        const Vector3 rig = heli.PlayerRig->Node().Position();
        EXPECT_NEAR(rig.x, c.rig.x, 1e-4f);
        EXPECT_NEAR(rig.y, c.rig.y, 1e-4f);
        EXPECT_NEAR(rig.z, c.rig.z, 1e-4f);
        EXPECT_NEAR(heli.ElevationPosition().z, -c.distance, 1e-4f);
        EXPECT_NEAR(heli.ElevationPosition().y, c.elevation, 1e-4f);
        EXPECT_NEAR(GraphicsUtils::ShadowDistance(), c.shadow, 1e-3f);
        // The elevation and helicopter hang below the rig, so this clears the whole chain for the
        // next case.
        world.DestroyImmediate(*heli.PlayerRig.Get());
    }
}

TEST_F(HelicopterTest, MoveToTheNextCellTakesItsTimeWhileTheRigKeepsTurning) {
    PlayerHelicopter& heli = MakeHelicopter(30);
    heli.AlignWithBounds({{0, 0, 0}, {3, 2, 3}}, false);
    int completed = 0;
    // Subscribed after the immediate placement, so just the animated move can be counted.
    heli.OnAnimationComplete.Subscribe([&] { ++completed; });
    heli.AlignWithBounds({{100, 0, 0}, {3, 2, 3}}, true);
    const Engine::Quaternion before = heli.PlayerRig->Node().LocalRotation();
    Frames(100);  // 2 s
    EXPECT_TRUE(heli.IsAnimating());
    EXPECT_EQ(completed, 0);
    EXPECT_GT(std::abs(Engine::Quaternion::Angle(before, heli.PlayerRig->Node().LocalRotation())), 1);
    // This makes 145 frames, or 2.9 s, so the flight ends somewhere between 2 and 2.9 s.
    Frames(45);
    EXPECT_FALSE(heli.IsAnimating());
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(heli.PlayerRig->Node().Position().x, 100, 1e-3f);
}

// The camera rides on the helicopter: it must show the cell's fight from the first frame and
// turn to the next cell's fight while flying there, here a cell 20 m lower and 100 m away.
TEST_F(HelicopterTest, FramesTheFightAtOnceAndWhileFlyingToTheNextCell) {
    PlayerHelicopter& heli = MakeHelicopter(30);
    // Gives the angle in degrees between the helicopter's nose and the line to the point, read
    // from its pose at the time of the call.
    const auto angleToFight = [&](Vector3 point) {
        return Vector3::Angle(heli.Node().Forward(), point - heli.Node().Position());
    };
    heli.AlignWithBounds({{0, 20, 0}, {3, 2, 3}}, false);
    EXPECT_LT(angleToFight({0, 20, 0}), 0.5f) << "not the template's level view";
    heli.AlignWithBounds({{100, 0, 0}, {3, 2, 3}}, true);
    Frames(70);  // halfway
    // A forward y below -0.5 means a view tilted more than 30 degrees under the horizon.
    EXPECT_LT(heli.Node().Forward().y, -0.5f) << "looks down at the ground, not at the horizon";
    Frames(75);
    ASSERT_FALSE(heli.IsAnimating());
    // The bound is wider than the 0.5 degrees asked of the immediate placement, since this view
    // was reached by turning in flight.
    EXPECT_LT(angleToFight({100, 0, 0}), 10.0f) << "facing the new cell's fight well inside the view";
}
