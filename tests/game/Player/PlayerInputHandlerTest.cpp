/*
 * Drives the player's input handler with a held finger, a pointer over the UI and weapon changes,
 * and counts what reaches the weapon. The counting weapon passes shots on to the real Weapon code,
 * so the shooting interval still applies. Tests set the finger state on the shared InputManager,
 * run frames of 0.02 s and then read the counters.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/UiEventSystem.h"
#include "framework/Combat/Weapons/Weapon.h"
#include "framework/Input/InputManager.h"
#include "game/Gameplay/Player/PlayerInputHandler.h"
#include "tests/framework/Combat/Fixture/CombatFixture.h"

using Brakmor::PlayerInputHandler;
using KorVane::Combat::Weapons::Weapon;

namespace {

// Counts the shots the handler asks for.
class CountingWeapon : public Weapon {
public:
    // Counted before Weapon::Shoot runs, so a request the weapon turned down would show up here
    // too.
    int shots = 0;
    int selectedHooks = 0;
    int unselectedHooks = 0;
    bool Shoot(Engine::Vector3 target) override {
        ++shots;
        return Weapon::Shoot(target);
    }
    void OnWeaponSelectedByPlayer() override { ++selectedHooks; }
    void OnWeaponUnselectByPlayer() override { ++unselectedHooks; }
};

class PlayerInputHandlerTest : public KorVane::Tests::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        // Registered during set-up because MakeWeapon looks the projectile up by this name.
        AddTemplate("Shell", {{"components",
                               {{{"type", "RigidBody"}, {"UseGravity", false}},
                                {{"type", "SphereCollider"}, {"Radius", 0.1}},
                                {{"type", "Projectile"}, {"Velocity", 25}}}}});
        input = KorVane::Input::InputManager::Instance();
        handler = world.CreateObject("Player").AddComponent<PlayerInputHandler>();
    }
    CountingWeapon& MakeWeapon() {
        auto& object = world.CreateObject("Gun");
        // The object stays inactive until the projectile and interval are set, so the weapon never
        // becomes active half configured.
        object.SetActive(false);
        auto* weapon = object.AddComponent<CountingWeapon>();
        weapon->Projectile = Ref("Shell");
        weapon->ShootingInterval = 0.5f;
        object.SetActive(true);
        return *weapon;
    }
    // A full-screen image that takes pointers, with the pointer on it.
    void PointerOverUi() {
        auto& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Engine::LayoutRect>();
        canvas.AddComponent<Engine::Canvas>();
        auto& panel = world.CreateObject("Panel", &canvas.Node());
        auto* rect = panel.AddComponent<Engine::LayoutRect>();
        rect->SetAll({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        panel.AddComponent<Engine::Image>();
        Frames(1);
        auto& ui = world.System<Engine::UiEventSystem>();
        ui.SubmitPointer(0, {100, 100}, true);
        // A failed ASSERT leaves just this helper, and the calling test would carry on.
        ASSERT_TRUE(ui.IsPointerOverUI());
    }

    KorVane::Input::InputManager* input = nullptr;
    PlayerInputHandler* handler = nullptr;
};

}  // namespace

TEST_F(PlayerInputHandlerTest, HeldFingerFiresOncePerReadiness) {
    CountingWeapon& weapon = MakeWeapon();
    handler->ChangeWeapon(&weapon);
    input->FingerDown = true;
    // The first shot comes at the start and the second about 0.5 s later. A third would be due
    // near 1 s, after the finger is lifted.
    Frames(40);  // 0.8 s at an interval of 0.5 s
    EXPECT_EQ(weapon.shots, 2);
    input->FingerDown = false;
    Frames(40);
    EXPECT_EQ(weapon.shots, 2);
}

TEST_F(PlayerInputHandlerTest, NothingFiresOverTheUiOrWithoutAWeapon) {
    PointerOverUi();
    input->FingerDown = true;
    // The finger is held while no weapon is set, so the handler has to cope with a null weapon.
    Frames(5);  // the director has not built the weapons yet
    CountingWeapon& weapon = MakeWeapon();
    handler->ChangeWeapon(&weapon);
    // The same 40 frames give two shots when the pointer is off the UI.
    Frames(40);
    EXPECT_EQ(weapon.shots, 0);
}

TEST_F(PlayerInputHandlerTest, ReselectingAWeaponUnselectsThenSelectsIt) {
    CountingWeapon& weapon = MakeWeapon();
    handler->ChangeWeapon(&weapon);
    // The first change had nothing to unselect. This one runs both hooks although the weapon is
    // the same, which makes one unselect and two selects; the later change to null adds an
    // unselect alone.
    handler->ChangeWeapon(&weapon);
    EXPECT_EQ(weapon.unselectedHooks, 1);
    EXPECT_EQ(weapon.selectedHooks, 2);
    handler->ChangeWeapon(nullptr);
    EXPECT_EQ(weapon.unselectedHooks, 2);
}
