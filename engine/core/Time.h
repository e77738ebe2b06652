#pragma once

namespace Engine {

// Frame timing, read by everyone, advanced by the World once a frame.
class Time {
public:
    // Scaled seconds of this frame (capped at MaximumDeltaTime before scaling); inside a
    // fixed step, the fixed delta.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float TimeScale();
    // Only GameTimeScaleController-like owners should set this; negative values read as 0.
    static void SetTimeScale(float scale);
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float FixedUnscaledDeltaTime();
    static constexpr float MaximumDeltaTime() { return 1.0f / 3.0f; }
    static long FrameCount();
    // Scaled seconds since start-up.
    static double Now();
    static double UnscaledNow();
    // Seconds since start-up on the frame clock (simulated when the loop runs a fixed delta).
    static double RealtimeSinceStartup();
    static float TimeSinceLevelLoad();
    static bool InFixedStep();

    // Loop-side controls.
    static void Reset();
    static void BeginFrame(float unscaledDelta);
    static void SetInFixedStep(bool inside);
    static void MarkLevelLoaded();
    // Fixed steps owed this frame, from the accumulator (consumes them).
    static int TakeFixedSteps(int maximum);
};

}  // namespace Engine
