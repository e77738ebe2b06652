/*
 * Checks the life of camera shakes: a preset starts one on the registered shaker, the shaker steps
 * it through fade in, hold and fade out, and the camera returns to its rest pose. Shakes live in a
 * fixed set of eight slots, so a finished one has to be released before its slot can serve again.
 * The tests step the world in small exact frames and read the state of the returned instance,
 * which stays readable after its release. Random numbers are seeded, which makes the noise
 * repeatable.
 */
#include <gtest/gtest.h>

#include "engine/content/AssetRegistry.h"
#include "engine/content/Content.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/CameraUtils/CameraShakePreset.h"
#include "framework/CameraUtils/CameraShaker.h"

using namespace KorVane::CameraUtils;
using Engine::Vector3;

namespace {

class CameraShakerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Reset();
        Engine::Random::InitState(1);
        auto& camera = Engine::World::Current().CreateObject("Camera");
        // The pose is set before the shaker is added, so it is the pose the shaker has to restore.
        camera.Node().SetLocalPosition(rest);
        camera.Node().SetLocalEulerAngles(restEuler);
        shaker = camera.AddComponent<CameraShaker>();
        preset.Magnitude = 2;
        preset.Roughness = 5;
        preset.FadeIn = 0.5f;
        preset.FadeOut = 1;
    }
    // Also leaves no shaker registered for the test at the end, which runs without this fixture.
    void TearDown() override { Engine::World::Reset(); }

    // 1/64 s frames keep every fade step exact in binary.
    void Frames(int n, float dt = 1.0f / 64) {
        for (int i = 0; i < n; ++i) Engine::World::Current().Step(dt);
    }
    Engine::SceneNode& Node() { return shaker->Node(); }

    const Vector3 rest{1, 2, 3};
    const Vector3 restEuler{10, 20, 0};
    CameraShaker* shaker = nullptr;
    CameraShakePreset preset;
};

}  // namespace

TEST_F(CameraShakerTest, NinthShakeOfAFrameIsDroppedUntilASlotFrees) {
    CameraShakeInstance* first = nullptr;
    for (int i = 0; i < 8; ++i) {
        CameraShakeInstance* s = preset.Shake();
        ASSERT_NE(s, nullptr) << i;
        if (i == 0) first = s;
    }
    EXPECT_EQ(preset.Shake(), nullptr);
    EXPECT_EQ(shaker->ActiveInstances(), 8);

    // Stopping does not free the slot by itself; the next frame does, which is why one is stepped
    // before counting.
    first->Stop();
    Frames(1);  // the stopped one is released at the next frame
    EXPECT_EQ(shaker->ActiveInstances(), 7);
    EXPECT_EQ(preset.Shake(), first);  // the freed instance is the one handed out again
    EXPECT_EQ(preset.Shake(), nullptr);
}

TEST_F(CameraShakerTest, FadesRunAtHalfTheirDurationsAndTheRestPoseComesBackExactly) {
    CameraShakeInstance* s = preset.Shake();
    ASSERT_NE(s, nullptr);
    // Fade in takes 0.5 s, so a step of 1/64 s adds 1/32 and a frame 1/16: 15/16 after these
    // frames, full one frame later.
    Frames(15);  // two steps a frame: 1/16 of fade per frame, full after 0.25 s
    EXPECT_EQ(s->state, CameraShakeState::FadingIn);
    EXPECT_NE(Node().LocalPosition(), rest);
    Frames(1);
    EXPECT_EQ(s->state, CameraShakeState::FadingOut);  // not looping: no sustained phase
    EXPECT_FLOAT_EQ(s->NormalizedFadeTime(), 1.0f);
    // Fade out takes 1 s, so a frame removes 1/32 and the fade reaches zero at the 32nd.
    Frames(31);  // fading out over 0.5 s
    EXPECT_EQ(s->state, CameraShakeState::FadingOut);
    Frames(1);
    EXPECT_EQ(s->state, CameraShakeState::Inactive);
    // The frame that ends a shake still counts it; the following one releases it and puts the rest
    // pose back.
    EXPECT_EQ(shaker->ActiveInstances(), 1);
    Frames(1);
    EXPECT_EQ(shaker->ActiveInstances(), 0);
    EXPECT_EQ(Node().LocalPosition(), rest);
    // The rotation went through a conversion from Euler angles, so it is compared by angle with a
    // tolerance, unlike the position.
    EXPECT_LT(Engine::Quaternion::Angle(Node().LocalRotation(), Engine::Quaternion::Euler(restEuler)), 1e-3f);
}

TEST_F(CameraShakerTest, LoopingShakeHoldsUntilFadeOut) {
    preset.Looping = true;
    preset.FadeIn = 0;
    CameraShakeInstance* s = preset.Shake();
    Frames(100);
    EXPECT_EQ(s->state, CameraShakeState::Sustained);
    EXPECT_FLOAT_EQ(s->NormalizedFadeTime(), 1.0f);
    s->FadeOut(0.25f);
    // A step removes (1/64) / 0.25 = 1/16. These 16 steps are one that changes the state and 15
    // that fade, leaving 1/16 for the next frame.
    Frames(8);  // one step turns it to fading, then half of 0.25 s: 8.5 frames
    EXPECT_EQ(s->state, CameraShakeState::FadingOut);
    Frames(1);
    EXPECT_EQ(s->state, CameraShakeState::Inactive);
}

TEST_F(CameraShakerTest, NonLoopingShakeWithoutFadeInHasOneFullStep) {
    preset.FadeIn = 0;
    CameraShakeInstance s;
    s.Activate(preset);
    EXPECT_EQ(s.state, CameraShakeState::Sustained);
    // Driven by hand, without a shaker: BeginFrame supplies the frame time and UpdateShake makes a
    // single step, so the state between the two steps of a usual frame can be seen.
    Engine::Time::BeginFrame(1.0f / 64);
    s.UpdateShake();
    EXPECT_EQ(s.state, CameraShakeState::FadingOut);
    EXPECT_FLOAT_EQ(s.NormalizedFadeTime(), 1.0f);
}

TEST_F(CameraShakerTest, ZeroTimeScaleFreezesThePose) {
    preset.Shake();
    Frames(5);
    Engine::Time::SetTimeScale(0);
    Frames(1);  // samples the noise where the last step left it
    const Vector3 shaken = Node().LocalPosition();
    Frames(20);
    EXPECT_EQ(Node().LocalPosition(), shaken);
    Engine::Time::SetTimeScale(1);
    Frames(1);
    EXPECT_NE(Node().LocalPosition(), shaken);
}

TEST_F(CameraShakerTest, ZeroLengthFadeOutEndsWithoutNaNEvenAtTimeScaleZero) {
    preset.FadeIn = 0;
    preset.FadeOut = 0;
    CameraShakeInstance* s = preset.Shake();
    // With no elapsed time and no fade length, a plain division would be 0 / 0. The shake has to
    // end regardless, or it would hold its slot for as long as time stands still.
    Engine::Time::SetTimeScale(0);
    Frames(2);
    EXPECT_EQ(s->state, CameraShakeState::Inactive);
    EXPECT_FLOAT_EQ(s->NormalizedFadeTime(), 0.0f);
}

TEST_F(CameraShakerTest, DisablingRestoresTheRestPose) {
    preset.Looping = true;
    preset.Shake();
    Frames(10);
    ASSERT_NE(Node().LocalPosition(), rest);
    shaker->SetEnabled(false);
    // Checked with no frame in between: disabling itself restores the pose and drops the running
    // shakes.
    EXPECT_EQ(Node().LocalPosition(), rest);
    EXPECT_EQ(shaker->ActiveInstances(), 0);
    shaker->SetEnabled(true);
    preset.Looping = false;
    preset.FadeIn = 0;
    preset.FadeOut = 0;
    preset.Shake();
    // Enough for the zero-length shake to end and be released, after which the pose is the one the
    // shaker remembers.
    Frames(3);
    EXPECT_EQ(Node().LocalPosition(), rest);  // the rest pose was not taken from a shaken camera
}

TEST_F(CameraShakerTest, PositionalShakeScalesByFalloffAndDrawsOnce) {
    // Falls from 1 at distance 0 to 0 at distance 10. At distance 5 it gives 0.5, which turns the
    // preset's magnitude of 2 into 1; at 50 it stays at 0.
    shaker->DistanceFalloff = Engine::Curve::Linear(0, 1, 10, 0);
    Engine::Random::InitState(5);
    // Plays the expected sequence first, then seeds again so that the shake draws the same
    // numbers. The integer arguments matter, as the shake's tick must match this draw exactly.
    const float tick = static_cast<float>(Engine::Random::Range(-100, 100));
    const float next = Engine::Random::Value();
    Engine::Random::InitState(5);
    CameraShakeInstance* s = preset.Shake(rest + Vector3(0, 0, 5));
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->Magnitude, 1.0f);
    EXPECT_EQ(s->tick, tick);
    EXPECT_EQ(Engine::Random::Value(), next);  // one draw per activation
    CameraShakeInstance* far = preset.Shake(rest + Vector3(0, 0, 50));
    EXPECT_FLOAT_EQ(far->Magnitude, 0.0f);  // still takes a slot
    EXPECT_EQ(shaker->ActiveInstances(), 2);
}

TEST(CameraShakePresetAssets, ShippedPresetsLoad) {
    // Drops what is loaded, so that the presets are looked up afresh.
    Engine::Content::Clear();
    for (const char* name : {"CameraShakeShot", "CameraShakeImpact", "CameraShakeExplosion", "CameraShakePlayerHit"}) {
        auto preset = Engine::AssetRegistry::Find<CameraShakePreset>(name);
        ASSERT_NE(preset, nullptr) << name;
        EXPECT_GT(preset->Magnitude, 0) << name;
    }
    EXPECT_EQ(CameraShakePreset{}.Shake(), nullptr);  // no shaker registered: nothing happens
}
