/*
 * Checks that game sounds play through pooled sources, and that each source goes back to the pool
 * when its clip ends. The fixture registers a source template, gives it to the game manager and
 * counts the sources currently out of the pool. Tests play silent clips of known length and step
 * the world in tenths of a second around the moment of return.
 */
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/content/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/pool/ObjectPool.h"
#include "framework/Gameplay/GameManager.h"
#include "framework/Gameplay/PoolableAudioSource.h"
#include "tests/framework/Gameplay/GameplayFixture.h"

namespace KorVane::Tests {
namespace {

using Gameplay::GameManager;
using Gameplay::PoolableAudioSource;

// A silent clip of the given length at 1000 frames a second.
Engine::AssetRef<Engine::AudioClip> Clip(float seconds) {
    return std::make_shared<Engine::AudioClip>(std::vector<float>(static_cast<size_t>(seconds * 1000), 0.0f), 1000, 1);
}

class SoundsTest : public GameplayTest {
protected:
    GameManager* gm = nullptr;
    const Engine::Template* sourceTemplate = nullptr;

    void SetUp() override {
        GameplayTest::SetUp();
        // Registered before the main scene loads, because the scene's setup passes this pointer to
        // the manager.
        sourceTemplate = &Engine::Templates::Add("TestSoundSource", nlohmann::json::parse(R"({"name": "TestSoundSource",
                "components": [{"type": "AudioSource", "SpatialBlend": 1}, {"type": "PoolableAudioSource"}]})"));
        AddMainScene([this](GameManager& g) {
            g.StartAction = Gameplay::StartAction::DoNothing;
            g.SoundSourceTemplate = {sourceTemplate, "TestSoundSource"};
        });
        AddGameplayScene("Gameplay");
        gm = LoadMain();
        gm->GameSettings().SetTermAndConditionsAccepted(true);
        Step();
    }
    void TearDown() override {
        // The time scale is global; left at 0.5 it would slow the tests that follow.
        Engine::Time::SetTimeScale(1);
        GameplayTest::TearDown();
        Engine::Templates::Clear();
    }
    int Spawned() const { return Engine::World::Current().System<Engine::ObjectPool>().SpawnedCount(sourceTemplate); }
};

TEST_F(SoundsTest, NothingPlaysBelowTheVolumeThreshold) {
    // The threshold is inclusive: 0.004 plays nothing and takes no source from the pool, while
    // 0.005 plays.
    gm->GameSettings().SetSoundVolume(0.004f);
    EXPECT_EQ(gm->PlayGameSound({1, 2, 3}, Clip(1), 1.0f), nullptr);
    EXPECT_EQ(Spawned(), 0);

    gm->GameSettings().SetSoundVolume(0.005f);
    PoolableAudioSource* sound = gm->PlayGameSound({1, 2, 3}, Clip(1), 0.7f);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(Spawned(), 1);
    EXPECT_EQ(sound->Node().Position(), (Engine::Vector3{1, 2, 3}));
    EXPECT_TRUE(sound->AudioSource()->IsPlaying());
    // The source gets the 0.7 that was passed in, not multiplied by the 0.005 setting.
    EXPECT_FLOAT_EQ(sound->AudioSource()->Volume, 0.7f);

    // An empty clip list gives null, and the count stays at the one source from before.
    const std::vector<Engine::AssetRef<Engine::AudioClip>> none;
    EXPECT_EQ(gm->PlayGameSound({0, 0, 0}, none), nullptr);
    EXPECT_EQ(Spawned(), 1);
}

TEST_F(SoundsTest, PooledSourceReturnsAfterItsClipInScaledTime) {
    // A level must be running for the sound to have a spawn parent in the gameplay scene.
    ASSERT_TRUE(gm->StartLevel(1));
    Step();
    Engine::Time::SetTimeScale(0.5f);
    PoolableAudioSource* sound = gm->PlayGameSound({0, 0, 0}, Clip(2), 1.0f);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(&sound->Node().Parent()->Owner(), &world.FindScene("Gameplay")->RootNodes()[1]->Owner());
    EXPECT_FLOAT_EQ(sound->AudioSource()->Pitch, 0.5f);  // slows down with the game

    // At half speed the 2 s clip needs 4 s of real time. After 39 steps 1.95 s of scaled time have
    // passed and the source is still out; two more make 2.05 s and it is back.
    Step(39, 0.1f);  // 3.9 s of real time
    EXPECT_EQ(Spawned(), 1);
    Step(2, 0.1f);
    EXPECT_EQ(Spawned(), 0);
    EXPECT_TRUE(Engine::World::Current().System<Engine::ObjectPool>().IsPooled(sound->Owner()));
}

TEST_F(SoundsTest, EarlyReturnCancelsThePendingDespawn) {
    PoolableAudioSource* sound = gm->PlayGameSound({0, 0, 0}, Clip(2), 0.5f, 1.0f);
    ASSERT_NE(sound, nullptr);
    Step(10, 0.1f);
    ASSERT_TRUE(Engine::World::Current().System<Engine::ObjectPool>().Despawn(sound->Owner()));
    EXPECT_FALSE(sound->IsScheduled("DespawnMe"));

    // Reused at once for a new 2 s sound: the old timer must not cut it short.
    PoolableAudioSource* again = gm->PlayGameSound({0, 0, 0}, Clip(2), 1.0f);
    // The same object coming back is what makes a leftover timer dangerous.
    ASSERT_EQ(again, sound);
    // The first timer would have fired 1 s into this sound. At 1.5 s the source is still out, and
    // at 2.1 s its own timer has returned it.
    Step(15, 0.1f);
    EXPECT_EQ(Spawned(), 1);
    Step(6, 0.1f);
    EXPECT_EQ(Spawned(), 0);
}

}  // namespace
}  // namespace KorVane::Tests
