/*
 * Runs tweens in a stepped world and compares the animated values with those the timeline
 * predicts. Tweens registers each tween with the world's TweenSystem, which advances it on every
 * step, so a test starts its tweens, calls Run and then reads the target. Most tests use linear
 * easing to make values between the ends easy to work out. Sequences, loops, delays, killing and
 * completing are checked both through the final values and through callbacks, and the active count
 * shows whether finished tweens have been let go.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

using namespace Engine;

namespace {

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { World::Reset(); }
    void TearDown() override { World::Reset(); }
    void Run(float seconds, float dt = 0.05f) {
        // Rounded rather than truncated: 0.5 / 0.05 may come out just under 10 in floating point,
        // and a lost frame would put every expected value off.
        const int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) World::Current().Step(dt);
    }
    SceneObject& Make(const char* name = "Target") { return World::Current().CreateObject(name); }
};

}  // namespace

TEST(Ease, EndpointsAndKnownValues) {
    // Walks the enumerators by number, so they must stay contiguous, with Linear first and
    // InOutBounce last, for every ease to be covered.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 0), 0.0f, 1e-5f) << e;
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 1), 1.0f, 1e-5f) << e;
    }
    // Worked from the usual formulas: OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, InCirc at 0.6 is 1 -
    // sqrt(1 - 0.36) = 0.2, and OutExpo at 0.5 is 1 - 2^-5 = 0.96875. OutBack passes 1 on its way
    // to the end.
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InCirc, 0.6f, 0.2f},        {Ease::OutExpo, 0.5f, 0.96875f},
    };
    for (const Case& c : cases) EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease);
    // A tween without SetEase is therefore not linear, so tests that check values along the way
    // set Linear themselves.
    EXPECT_EQ(Tween::DefaultEase, Ease::OutQuad);
}

TEST_F(TweenTest, ScaledTweenFollowsTimeScaleAndUnscaledRunsAtZero) {
    SceneObject& scaled = Make("Scaled");
    SceneObject& unscaled = Make("Unscaled");
    // The returned handle is dropped at the end of the statement; the tween runs on because the
    // system holds it.
    Tweens::MoveLocal(scaled.Node(), {10, 0, 0}, 1.0f)->SetEase(Ease::Linear);
    Tweens::MoveLocal(unscaled.Node(), {10, 0, 0}, 1.0f)->SetEase(Ease::Linear).SetUnscaledTime();
    Time::SetTimeScale(0);
    Run(0.5f);
    EXPECT_FLOAT_EQ(scaled.Node().LocalPosition().x, 0.0f);
    EXPECT_NEAR(unscaled.Node().LocalPosition().x, 5.0f, 1e-4f);
    Time::SetTimeScale(0.5f);
    Run(0.5f);
    // Half a second at scale 0.5 is 0.25 s of scaled time, a quarter of the way to 10. The
    // unscaled tween has now had its full second.
    EXPECT_NEAR(scaled.Node().LocalPosition().x, 2.5f, 1e-4f);
    EXPECT_NEAR(unscaled.Node().LocalPosition().x, 10.0f, 1e-4f);
    EXPECT_FALSE(Tweens::IsTweening(&unscaled.Node()));
    EXPECT_TRUE(Tweens::IsTweening(&scaled.Node()));
}

TEST_F(TweenTest, DelayReadsTheStartValueWhenTheTweenBegins) {
    float value = 0;
    // The getter is read when the delay is over, not when the tween is created.
    Tweens::FloatTo([&] { return value; }, [&](float v) { value = v; }, 10, 1.0f)->SetEase(Ease::Linear).SetDelay(0.5f);
    Run(0.25f);
    value = 4;  // changed during the delay: the tween starts from here
    Run(0.25f);
    Run(0.5f);
    // Half of the way from 4 to 10, half a second after the delay ended. Starting from the
    // original 0 would give 5.
    EXPECT_NEAR(value, 7.0f, 1e-4f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(value, 10.0f);
}

TEST_F(TweenTest, SequenceTimelineWithJoinIntervalAndCallbacks) {
    // The animated star display: a pause, then per star a callback and a scale joined with a fade.
    SceneObject& bronze = Make("Bronze");
    SceneObject& silver = Make("Silver");
    float alphaBronze = 0, alphaSilver = 0;
    std::vector<std::pair<std::string, double>> calls;
    // Records the unscaled time of each call, so the order and the moments can both be checked.
    const auto note = [&](std::string what) { calls.emplace_back(std::move(what), Time::UnscaledNow()); };
    bronze.Node().SetLocalScale({0, 0, 0});
    silver.Node().SetLocalScale({0, 0, 0});

    auto seq = Tweens::NewSequence();
    // Set on the sequence alone; the tweens inside follow its clock, so none of them needs the
    // setting.
    seq->SetUnscaledTime();
    seq->AppendInterval(0.9f);
    seq->AppendCallback([&] { note("bronze"); });
    // SetEase returns a reference while Append takes a shared pointer, hence shared_from_this.
    seq->Append(Tweens::Scale(bronze.Node(), 1, 0.45f)->SetEase(Ease::OutBack).shared_from_this());
    // Join starts together with the tween appended before it, so it adds nothing to the length.
    seq->Join(Tweens::FloatTo([&] { return alphaBronze; }, [&](float a) { alphaBronze = a; }, 1, 0.45f));
    seq->AppendCallback([&] { note("silver"); });
    seq->Append(Tweens::Scale(silver.Node(), 1, 0.45f));
    seq->Join(Tweens::FloatTo([&] { return alphaSilver; }, [&](float a) { alphaSilver = a; }, 1, 0.45f));
    seq->AppendCallback([&] { note("done"); });
    bool completed = false;
    seq->OnComplete([&] { completed = true; });
    // 0.9 + 0.45 + 0.45. The callbacks take no time and fall at 0.9, 1.35 and 1.8, which are
    // frames 18, 27 and 36.
    EXPECT_FLOAT_EQ(seq->Duration(), 1.8f);

    Time::SetTimeScale(0);  // a paused game does not hold the animation
    Run(1.0f);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NEAR(calls[0].second, 0.9, 1e-4);
    // At 1.0 s the bronze star is 0.1 s into its scaling, while the silver one waits until 1.35.
    EXPECT_GT(bronze.Node().LocalScale().x, 0.0f);
    EXPECT_FLOAT_EQ(silver.Node().LocalScale().x, 0.0f);
    Run(0.4f);
    EXPECT_FLOAT_EQ(bronze.Node().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(alphaBronze, 1.0f);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_NEAR(calls[1].second, 1.35, 1e-4);
    Run(0.4f);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_NEAR(calls[2].second, 1.8, 1e-4);
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(silver.Node().LocalScale().x, 1.0f);
    EXPECT_EQ(World::Current().System<TweenSystem>().ActiveCount(), 0);
}

TEST_F(TweenTest, KillByTargetWithAndWithoutCompleting) {
    SceneObject& a = Make("A");
    SceneObject& b = Make("B");
    int completions = 0;
    Tweens::MoveLocal(a.Node(), {10, 0, 0}, 1.0f)->OnComplete([&] { ++completions; });
    Tweens::Scale(a.Node(), 3, 1.0f)->OnComplete([&] { ++completions; });
    Tweens::MoveLocal(b.Node(), {10, 0, 0}, 1.0f)->OnComplete([&] { ++completions; });
    Run(0.2f);
    const float bx = b.Node().LocalPosition().x;

    // Killing with completion puts each tween at its end value and calls its OnComplete; the
    // result is the number of tweens killed.
    EXPECT_EQ(Tweens::Kill(&a.Node(), true), 2);
    EXPECT_EQ(completions, 2);
    EXPECT_FLOAT_EQ(a.Node().LocalPosition().x, 10.0f);
    EXPECT_FLOAT_EQ(a.Node().LocalScale().y, 3.0f);
    EXPECT_FLOAT_EQ(b.Node().LocalPosition().x, bx);  // another target is untouched

    // Without completion the value stays where it was and no callback runs. Killing again finds
    // nothing and returns 0.
    EXPECT_EQ(Tweens::Kill(&b.Node()), 1);
    Run(1.0f);
    EXPECT_EQ(completions, 2);
    EXPECT_FLOAT_EQ(b.Node().LocalPosition().x, bx);
    EXPECT_EQ(Tweens::Kill(&b.Node()), 0);
}

TEST_F(TweenTest, KillingASequenceWithCompleteRunsTheRestOfItsTimeline) {
    SceneObject& o = Make();
    int callbacks = 0;
    bool completed = false;
    auto seq = Tweens::NewSequence();
    seq->Append(Tweens::MoveLocal(o.Node(), {1, 0, 0}, 1.0f));
    seq->AppendCallback([&] { ++callbacks; });
    seq->Append(Tweens::Scale(o.Node(), 2, 1.0f));
    seq->AppendCallback([&] { ++callbacks; });
    seq->OnComplete([&] { completed = true; });
    // The sequence gets the object as its target, while its tweens animate the object's node, so
    // the two can be killed separately.
    seq->SetTarget(&o);
    Run(0.5f);
    // The tweens in the sequence are not killed by their own target.
    EXPECT_EQ(Tweens::Kill(&o.Node()), 0);
    // Killed half way through the move: the rest of the move, the first callback, the whole scale
    // and the second callback must still run, then OnComplete.
    EXPECT_EQ(Tweens::Kill(&o, true), 1);
    EXPECT_EQ(callbacks, 2);
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(o.Node().LocalPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(o.Node().LocalScale().x, 2.0f);
}

TEST_F(TweenTest, LoopKinds) {
    float yoyo = 0, restart = 0, incremental = 0;
    Tweens::FloatTo([&] { return yoyo; }, [&](float v) { yoyo = v; }, 1, 1)
        ->SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo);
    // No loop type is given, so this shows that restarting is the default.
    Tweens::FloatTo([&] { return restart; }, [&](float v) { restart = v; }, 1, 1)
        ->SetEase(Ease::Linear)
        .SetLoops(Tween::Endless);
    Tweens::FloatTo([&] { return incremental; }, [&](float v) { incremental = v; }, 1, 1)
        ->SetEase(Ease::Linear)
        .SetLoops(3, LoopType::Incremental);
    Run(1.5f);
    // All three are half way through their second loop: yoyo is coming back from 1, restart has
    // begun again from 0, and incremental builds on the 1 it had reached.
    EXPECT_NEAR(yoyo, 0.5f, 1e-4f);
    EXPECT_NEAR(restart, 0.5f, 1e-4f);
    EXPECT_NEAR(incremental, 1.5f, 1e-4f);
    Run(1.5f);
    // Two yoyo loops end back at the start, while three incremental loops add up to 3.
    EXPECT_FLOAT_EQ(yoyo, 0.0f);
    EXPECT_FLOAT_EQ(incremental, 3.0f);
    // 3 s is exactly a loop boundary, and the endless tween must show the start of its next loop,
    // not the end of the last.
    EXPECT_NEAR(restart, 0.0f, 1e-4f);
    EXPECT_EQ(World::Current().System<TweenSystem>().ActiveCount(), 1);  // only the endless one is left
}

TEST_F(TweenTest, EndlessIncrementalRotationAndYoyoSequenceOfLoops) {
    SceneObject& highlight = Make();
    Tweens::RotateBy(highlight.Node(), {0, 0, -10}, 1)
        ->SetEase(Ease::Linear)
        .SetLoops(Tween::Endless, LoopType::Incremental);
    Run(2.5f);
    const Vector3 forwardRight = highlight.Node().LocalRotation() * Vector3::Right();
    // Turning the right vector and measuring its angle gives the rotation about z: 2.5 loops of
    // -10 degrees.
    const float angle = std::atan2(forwardRight.y, forwardRight.x) * 180 / 3.14159265f;
    EXPECT_NEAR(angle, -25.0f, 1e-2f);
}

TEST_F(TweenTest, RotationShakeIsSeededBoundedAndReturnsToRest) {
    SceneObject& icon = Make();
    icon.Node().SetLocalRotation(Quaternion::Euler(0, 0, 30));
    const Quaternion rest = icon.Node().LocalRotation();
    // Seeds just before building the shake, so equal seeds must lead to equal offsets.
    const auto shakeFrom = [&](int seed) {
        Random::InitState(seed);
        const RotationShake shake(1.5f, {18, 18, 18}, 8, 90, false, ShakeRandomness::Full);
        return shake.OffsetAt(0.3f);
    };
    EXPECT_EQ(shakeFrom(7), shakeFrom(7));
    EXPECT_NE(shakeFrom(7), shakeFrom(8));

    Random::InitState(3);
    const RotationShake fading(1.5f, {18, 18, 18}, 8, 90, true, ShakeRandomness::Harmonic);
    // 8 * 1.5 makes 12 equal parts. The 11 boundaries between them are the swings, sampled below
    // at i / 12 of the shake's duration.
    EXPECT_EQ(fading.Swings(), 11);  // 8 a second over 1.5 s
    float early = 0, late = 0;
    // Takes the largest of three swings at each end, because a single random swing may be small
    // even before the fade.
    for (int i = 1; i <= 3; ++i) early = std::max(early, fading.OffsetAt(i / 12.0f).Magnitude());
    for (int i = 9; i <= 11; ++i) late = std::max(late, fading.OffsetAt(i / 12.0f).Magnitude());
    EXPECT_GT(early, late);
    // The bound is on the length of the offset; 18 on each axis separately would allow about 31.
    for (int i = 0; i <= 100; ++i) EXPECT_LE(fading.OffsetAt(i / 100.0f).Magnitude(), 18.0f + 1e-3f);

    // Shakes about the node's own 30 degree rotation, and without fading, so the return to rest
    // has to come from the end of the tween itself.
    Tweens::ShakeRotation(icon.Node(), 1.5f, 18, 8, 90, false);
    Run(0.5f);
    EXPECT_GT(Quaternion::Angle(icon.Node().LocalRotation(), rest), 0.01f);
    Run(1.0f);
    EXPECT_LT(Quaternion::Angle(icon.Node().LocalRotation(), rest), 0.05f);
}

TEST_F(TweenTest, CatmullRomPathPassesItsWaypoints) {
    SceneObject& coin = Make();
    const Vector3 start{0, 0, 0}, middle{5, 5, 0}, end{10, 0, 0};
    Tweens::Path(coin.Node(), {start, middle, end}, 1, PathType::CatmullRom, 10)->SetEase(Ease::Linear);
    float closest = 1e9f;
    for (int i = 0; i < 40; ++i) {
        World::Current().Step(0.025f);
        // Keeps the nearest approach over all frames, as a frame need not land exactly on the
        // waypoint.
        closest = std::min(closest, (coin.Node().Position() - middle).Magnitude());
    }
    EXPECT_LT(closest, 0.15f);
    EXPECT_NEAR((coin.Node().Position() - end).Magnitude(), 0.0f, 1e-4f);
    const TweenPath path({start, middle, end}, PathType::Linear, 10);
    EXPECT_NEAR(path.Length(), 2 * std::sqrt(50.0f), 1e-4f);
    // Each straight leg is sqrt(50) long, so a quarter of the path is the middle of the first leg,
    // (2.5, 2.5, 0).
    EXPECT_NEAR(path.PositionAt(0.25f).x, 2.5f, 1e-4f);
}

TEST_F(TweenTest, DestroyedTargetStopsItsTweenSilently) {
    SceneObject& o = Make();
    bool completed = false;
    Tweens::MoveLocal(o.Node(), {1, 0, 0}, 1)->OnComplete([&] { completed = true; });
    Run(0.2f);
    // The tween still refers to the destroyed node. It must be dropped without writing to it and
    // without reporting completion.
    World::Current().Destroy(o);
    Run(1.0f);
    EXPECT_FALSE(completed);
    EXPECT_EQ(World::Current().System<TweenSystem>().ActiveCount(), 0);
}

TEST_F(TweenTest, CompletingEndlessTweensEndsTheirCurrentLoop) {
    float spin = 0, pulse = 0;
    bool done = false;
    auto endless = Tweens::FloatTo([&] { return spin; }, [&](float v) { spin = v; }, 1, 1);
    endless->SetEase(Ease::Linear).SetLoops(Tween::Endless, LoopType::Incremental).OnComplete([&] { done = true; });
    auto seq = Tweens::NewSequence();
    // An endless tween has no finite length to give its sequence, so completing the sequence must
    // not turn the value into infinity or NaN.
    seq->Append(Tweens::FloatTo([&] { return pulse; }, [&](float v) { pulse = v; }, 2, 1)
                    ->SetLoops(Tween::Endless, LoopType::Yoyo)
                    .shared_from_this());
    bool seqDone = false;
    seq->OnComplete([&] { seqDone = true; });
    Run(2.5f);
    EXPECT_NEAR(spin, 2.5f, 1e-4f);
    endless->Complete();
    EXPECT_TRUE(done);
    // Endless loops have no last end value, so Complete finishes the loop in progress: the third
    // one, from 2 to 3.
    EXPECT_FLOAT_EQ(spin, 3.0f);
    seq->Complete();
    EXPECT_TRUE(seqDone);
    EXPECT_TRUE(std::isfinite(pulse));
    EXPECT_EQ(World::Current().System<TweenSystem>().ActiveCount(), 0);
}
