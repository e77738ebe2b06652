#pragma once
#include <array>
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

// The one global generator (main thread only). xorshift128 seeded through a fixed integer
// mix, and float conversions done in exact integer arithmetic plus one division, so a
// seed gives the same sequence on every platform and architecture. Before any InitState
// the generator is as if seeded with 0.
class Random {
public:
    struct State {
        std::array<uint32_t, 4> words{};
        constexpr bool operator==(const State&) const = default;
    };

    static void InitState(int seed);
    // A seed from the wall clock, for play that should differ run to run. A run on a simulated
    // clock (a fixed delta a frame) takes it from the frame count instead, so it repeats.
    static int ClockSeed();
    static void SetSimulatedClock(bool simulated);
    static State GetState();
    // An all-zero state (which xorshift cannot leave) is replaced by the state of seed 0.
    static void SetState(State state);

    // [0, 1], both ends reachable.
    static float Value();
    // a inclusive, b exclusive, in either order: [a, b) when a < b, (b, a] when b < a;
    // a when they are equal.
    static int Range(int a, int b);
    // Between a and b inclusive of both, in either order.
    static float Range(float a, float b);

    // Uniform in the unit disc / ball (rejection sampling: no trigonometry, so no libm
    // differences between platforms).
    static Vector2 InsideUnitCircle();
    static Vector3 InsideUnitSphere();
    static Vector3 OnUnitSphere();
    static Quaternion RotationUniform();
    // Hue, saturation, value and alpha each drawn in its range, in that order.
    static Color ColorHSV(float hueMin = 0, float hueMax = 1, float saturationMin = 0, float saturationMax = 1,
                          float valueMin = 0, float valueMax = 1, float alphaMin = 1, float alphaMax = 1);
};

}  // namespace Engine
