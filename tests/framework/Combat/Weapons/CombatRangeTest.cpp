/*
 * Loads the real combat content and checks that it works as a whole: the range scene must come up
 * with weapons that hit and damage targets, and each listed template must build. The fixture
 * installs the scene builder and a log sink that gathers error messages, and both tests end by
 * requiring that list to be empty. So content problems that are only logged still fail a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/content/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "framework/Combat/Health/Health.h"
#include "framework/Combat/Projectiles/Projectile.h"
#include "framework/Combat/Weapons/Handgun.h"
#include "framework/Combat/Weapons/Weapon.h"
#include "tests/framework/Combat/Fixture/CombatFixture.h"

using namespace KorVane::Combat;

namespace {

class CombatRangeTest : public KorVane::Tests::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        Engine::Content::Clear();
        Engine::Content::InstallSceneBuilder();
        // The sink captures this, so it has to be removed before the fixture goes away. The
        // message arrives as a view and is stored as a string, so it stays readable after the
        // call.
        sink_ = Engine::Log::AddSink([this](Engine::LogLevel level, std::string_view message) {
            if (level == Engine::LogLevel::Error) errors.emplace_back(message);
        });
    }
    // Undoes SetUp in reverse: the sink goes first, and the content is cleared only after the base
    // fixture has finished with the world.
    void TearDown() override {
        Engine::Log::RemoveSink(sink_);
        CombatTest::TearDown();
        Engine::Content::Clear();
    }
    std::vector<std::string> errors;

private:
    int sink_ = 0;
};

}  // namespace

TEST_F(CombatRangeTest, TheRangeLoadsCleanlyAndItsWeaponsHitTheTargets) {
    ASSERT_TRUE(world.LoadScene("CombatRange"));
    // Every weapon of the range hears of its projectiles' hits, rockets included.
    std::vector<Weapons::Weapon*> weapons;
    world.FindAllActive(weapons);
    ASSERT_EQ(weapons.size(), 2u);
    std::vector<int> hits(weapons.size(), 0);
    // Declared after hits because the callbacks hold a reference to it: locals are destroyed in
    // reverse order, so the subscriptions end before the counters do.
    std::vector<Engine::Subscription> subscriptions;
    for (size_t i = 0; i < weapons.size(); ++i)
        subscriptions.push_back(weapons[i]->OnProjectileHit.SubscribeScoped(
            [&hits, i](Projectiles::Projectile&, Engine::Vector3, Engine::SceneObject*, bool) { ++hits[i]; }));
    // 300 frames are 6 s of game time for the weapons to fire and their projectiles to arrive.
    Frames(300);
    std::vector<Health::Health*> targets;
    world.FindAllActive(targets);
    ASSERT_EQ(targets.size(), 6u);
    int damaged = 0;
    for (const Health::Health* t : targets) damaged += t->CurrentHealth() < t->MaxHealth ? 1 : 0;
    EXPECT_GE(damaged, 2);
    for (size_t i = 0; i < weapons.size(); ++i) EXPECT_GE(hits[i], 1) << weapons[i]->Name;
    // The message after the check is evaluated only on failure, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(CombatRangeTest, EveryCombatTemplateBuildsWithoutContentErrors) {
    const char* names[] = {
        "WeaponHeavyMachineGun", "WeaponRocketPods",     "WeaponAutoCannon", "WeaponClusterBombs",
        "WeaponHeavyMinigun",    "WeaponHomingMissiles", "WeaponRifle",      "WeaponRocketLauncherInfantry",
        "TurretVehicleGun",      "TurretAntiAir",        "BulletHeavy",      "BulletMinigun",
        "BulletRifle",           "ShellAutoCannon",      "RocketPod",        "RocketHoming",
        "RocketInfantry",        "ClusterBomb",          "Bomblet",          "ExplosionSmall",
        "ExplosionMedium",       "ExplosionLarge",       "MuzzleFlash",      "MuzzleFlashLarge",
        "ImpactMetal",           "ImpactConcrete",       "ImpactEarth"};
    for (const char* name : names) {
        const Engine::Template* t = Engine::Templates::Find(name);
        // Stops the test at a missing template, since the next line dereferences the pointer.
        ASSERT_NE(t, nullptr) << name;
        EXPECT_NE(Engine::Templates::Instantiate(*t), nullptr) << name;
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
    // The hands rig finds the rifle's grips.
    auto* rifle =
        Engine::Templates::Instantiate(*Engine::Templates::Find("WeaponRifle"))->GetComponent<Weapons::Handgun>();
    ASSERT_NE(rifle, nullptr);
    EXPECT_TRUE(rifle->RightHandGrip && rifle->LeftHandGrip && rifle->RightElbowHint && rifle->LeftElbowHint);
}
