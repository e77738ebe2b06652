/*
 * Checks how health takes damage, heals, dies and revives, and which events it raises on the way.
 * The fixture gives each test a target with 100 health, an attacker, and a recorder that
 * subscribes before anything happens, so the order of events can be compared as a list. Time-based
 * rules, invulnerability and automatic healing, are checked by stepping frames of a known length
 * and looking just before and just after the limit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/content/Templates.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/pool/ObjectPool.h"
#include "framework/Combat/Health/Attack.h"
#include "framework/Combat/Health/Health.h"
#include "framework/Combat/Health/HealthAutoHeal.h"

using namespace KorVane::Combat::Health;
using Engine::Vector3;

namespace {

// Every event a Health raised, in order.
struct Recorder {
    // The two lists grow together, so values[i] belongs to events[i]; events without an amount
    // store 0.
    std::vector<std::string> events;
    std::vector<float> values;
    // The handlers keep a pointer to this recorder, so it must stay in place while the Health can
    // raise events. In the fixture it is a member, and the world is reset before members are
    // destroyed.
    void Attach(Health& h) {
        h.OnZeroHealth.Subscribe([this] { Add("zero", 0); });
        h.OnDamaged.Subscribe([this](float d) { Add("damaged", d); });
        h.OnLowHealth.Subscribe([this](bool low) { Add(low ? "low" : "notlow", 0); });
        h.OnHealed.Subscribe([this](float c) { Add("healed", c); });
        h.OnExplosionDamageReceived.Subscribe([this](Vector3, float d) { Add("explosion", d); });
    }
    void Add(std::string e, float v) {
        events.push_back(std::move(e));
        values.push_back(v);
    }
};

class HealthTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Reset();
        health = Engine::World::Current().CreateObject("Target").AddComponent<Health>();
        recorder.Attach(*health);
        attacker = Engine::World::Current().CreateObject("Attacker").AddComponent<Attack>();
    }
    void TearDown() override { Engine::World::Reset(); }
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) Engine::World::Current().Step(dt);
    }

    Health* health = nullptr;
    Attack* attacker = nullptr;
    Recorder recorder;
};

}  // namespace

TEST_F(HealthTest, DamageIsFlooredAndRefusalsChangeNothing) {
    // A hit of 0.05 is raised to the floor of 0.1, which leaves 99.9.
    EXPECT_TRUE(health->ApplyDamage(0.05f, attacker));
    EXPECT_FLOAT_EQ(health->CurrentHealth(), 99.9f);
    EXPECT_EQ(health->LastAttackFrom(), attacker);
    Attack* other = Engine::World::Current().CreateObject("Other").AddComponent<Attack>();
    // The refused hits come from another attacker, so a changed LastAttackFrom would show. NaN
    // needs its own row because every ordered comparison with it is false, and a plain check for 0
    // or less would let it through.
    for (float refused : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_FALSE(health->ApplyDamage(refused, other)) << refused;
        EXPECT_FLOAT_EQ(health->CurrentHealth(), 99.9f);
        EXPECT_EQ(health->LastAttackFrom(), attacker);
    }
    EXPECT_EQ(recorder.events, std::vector<std::string>{"damaged"});
}

TEST_F(HealthTest, LowHealthIsRaisedOnceBelowAQuarterAndWithdrawnByHealing) {
    health->ApplyDamage(75, attacker);  // exactly 25 left is not low
    health->ApplyDamage(0.1f, attacker);
    // 24.9 was already low, so going down to 20 raises no second low event.
    health->ApplyDamage(4.9f, attacker);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"damaged", "damaged", "low", "damaged"}));
    EXPECT_FALSE(health->AddHealth(0));
    EXPECT_TRUE(health->AddHealth(10));  // 20 -> 30
    EXPECT_EQ(recorder.events.back(), "notlow");
    // The heal is recorded just before the notlow event, and its amount is negative: -10 for 10
    // points gained.
    EXPECT_FLOAT_EQ(recorder.values[recorder.values.size() - 2], -10);
    EXPECT_TRUE(health->AddHealth(1000));
    EXPECT_FALSE(health->AddHealth(1));  // full
}

TEST_F(HealthTest, KillingBlowRaisesOnlyZeroHealthAndLaterDamageIsRefused) {
    Engine::Templates::Add("KillFx", {{"name", "KillFx"}});
    health->KillEffect = {Engine::Templates::Find("KillFx"), "KillFx"};
    EXPECT_TRUE(health->ApplyDamage(150, attacker));
    // The extra 50 points are dropped, so health stops at 0. Neither damaged nor low is raised on
    // the way down.
    EXPECT_EQ(health->CurrentHealth(), 0);
    EXPECT_FALSE(health->IsAlive());
    EXPECT_EQ(recorder.events, std::vector<std::string>{"zero"});
    EXPECT_EQ(Engine::World::Current().System<Engine::ObjectPool>().SpawnedCount(Engine::Templates::Find("KillFx")), 1);
    EXPECT_FALSE(health->ApplyDamage(10, attacker));
    EXPECT_FALSE(health->AddHealth(10));
}

TEST_F(HealthTest, ExplosionDamageFallsOffLinearlyWithAFloor) {
    struct Case {
        float damage, radius, distance, expectedLoss;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The loss is damage x (1 - distance / radius), never under 0.1: 50 x (1 - 1/4) = 37.5. At
    // distance 9 the formula gives -62.5, which would heal without the floor.
    const Case cases[] = {
        {50, 4, 1, 37.5f},
        {50, 4, 4, 0.1f},
        {50, 4, 9, 0.1f},
        {100, 5, 0, 100},
        {100, 5, 2.5f, 50},
        {100, 5, 5, 0.1f},
        // A radius of 0 (or NaN) must not make the health NaN: the floor applies.
        {50, 0, 0, 0.1f},
        {50, 0, 3, 0.1f},
        {50, nan, 0, 0.1f},
    };
    for (const Case& c : cases) {
        health->MaxHealth = 1000;
        // Refills to the new maximum, so each row measures its loss from 1000.
        health->OnSpawned();
        health->Node().SetPosition({c.distance, 0, 0});
        recorder.events.clear();
        recorder.values.clear();
        health->ApplyExplosionDamage({0, 0, 0}, c.damage, c.radius, attacker);
        EXPECT_NEAR(1000 - health->CurrentHealth(), c.expectedLoss, 1e-3f)
            << c.damage << " r " << c.radius << " d " << c.distance;
        ASSERT_EQ(recorder.events.back(), "explosion");
        EXPECT_NEAR(recorder.values.back(), c.expectedLoss, 1e-3f);
    }
    health->OnSpawned();
    // The floor must not rescue a NaN damage: the blast is refused and health stays full.
    health->ApplyExplosionDamage({0, 0, 0}, nan, 4, attacker);
    EXPECT_EQ(health->CurrentHealth(), 1000);
}

TEST_F(HealthTest, ExplosionEventAlsoFollowsTheKill) {
    // Target and blast are both at the origin, so the full 500 lands on 100 health.
    health->ApplyExplosionDamage({0, 0, 0}, 500, 4, attacker);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"zero", "explosion"}));
}

TEST_F(HealthTest, ReviveGivesInvulnerabilityThatDoesNotRunOutAtTimeScaleZero) {
    EXPECT_FALSE(health->Revive());  // alive
    health->ApplyDamage(200, attacker);
    EXPECT_FALSE(health->Revive(0));
    EXPECT_TRUE(health->Revive(1.0f, 6));
    EXPECT_EQ(health->CurrentHealth(), 100);
    Engine::Time::SetTimeScale(0);
    Frames(100, 0.1f);  // ten real seconds frozen
    EXPECT_FALSE(health->ApplyDamage(10, attacker));
    Engine::Time::SetTimeScale(1);
    // 59 frames make 5.9 of the 6 seconds, and two more make 6.1. The frame at 6.0 is not checked,
    // because 0.1 is not exact in binary and the sum could fall on either side.
    Frames(59, 0.1f);
    EXPECT_FALSE(health->ApplyDamage(10, attacker));
    Frames(2, 0.1f);
    EXPECT_TRUE(health->ApplyDamage(10, attacker));
}

TEST_F(HealthTest, ReviveAboveFullIsNotClamped) {
    health->ApplyDamage(200, attacker);
    // 1.5 x 100 gives 150 health, while the percentage stops at 1. Being over the maximum counts
    // as full, so healing is refused.
    EXPECT_TRUE(health->Revive(1.5f, 0));
    EXPECT_EQ(health->CurrentHealth(), 150);
    EXPECT_EQ(health->HealthPercent(), 1);
    EXPECT_FALSE(health->AddHealth(10));
}

TEST(HealthAutoHealTest, HealsFromTheFrameAfterTheQuietSpellUntilFull) {
    Engine::World::Reset();
    auto* health = Engine::World::Current().CreateObject("Healer").AddComponent<HealthAutoHeal>();
    health->ApplyDamage(80, nullptr);
    const float dt = 0.25f;  // exact in binary: the timer lands on 0 after 40 frames
    // 40 frames of 0.25 s are the 10 quiet seconds. Healing starts one frame later, with 10 points
    // a frame.
    for (int i = 0; i < 40; ++i) Engine::World::Current().Step(dt);
    EXPECT_FLOAT_EQ(health->CurrentHealth(), 20);
    Engine::World::Current().Step(dt);
    EXPECT_FLOAT_EQ(health->CurrentHealth(), 30);
    health->ApplyDamage(5, nullptr);  // restarts the quiet spell
    for (int i = 0; i < 40; ++i) Engine::World::Current().Step(dt);
    EXPECT_FLOAT_EQ(health->CurrentHealth(), 25);
    // From 25, seven frames reach 95 and the eighth would reach 105, so it is cut to 100 and
    // healing switches itself off.
    for (int i = 0; i < 8; ++i) Engine::World::Current().Step(dt);
    EXPECT_EQ(health->CurrentHealth(), 100);
    EXPECT_FALSE(health->AutoHealEnabled());
    Engine::World::Reset();
}
