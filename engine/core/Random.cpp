#include "engine/core/Random.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Time.h"

namespace Engine {

namespace {

// murmur3's finaliser: spreads one seed over four well-mixed words.
uint32_t Mix(uint32_t h) {
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}

Random::State Seeded(int seed) {
    Random::State s;
    uint32_t z = static_cast<uint32_t>(seed);
    for (uint32_t& word : s.words) {
        z += 0x9E3779B9u;
        word = Mix(z);
    }
    if (s.words == std::array<uint32_t, 4>{}) s.words[0] = 1;
    return s;
}

Random::State& Current() {
    static Random::State state = Seeded(0);
    return state;
}

uint32_t NextUInt() {
    auto& w = Current().words;
    uint32_t t = w[0];
    t ^= t << 11;
    t ^= t >> 8;
    w[0] = w[1];
    w[1] = w[2];
    w[2] = w[3];
    w[3] = w[3] ^ (w[3] >> 19) ^ t;
    return w[3];
}

constexpr uint32_t VALUE_MAX = (1u << 23) - 1;

}  // namespace

void Random::InitState(int seed) { Current() = Seeded(seed); }

namespace {
bool simulatedClock = false;
}

void Random::SetSimulatedClock(bool simulated) { simulatedClock = simulated; }

int Random::ClockSeed() {
    if (simulatedClock) return static_cast<int>(static_cast<uint32_t>(Time::FrameCount()) * 2654435761u);
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(ticks)));
}

Random::State Random::GetState() { return Current(); }

void Random::SetState(State state) { Current() = state.words == std::array<uint32_t, 4>{} ? Seeded(0) : state; }

float Random::Value() {
    // The top 23 bits (the strongest of xorshift) over their maximum: 0 and 1 both occur,
    // and the integer converts to float exactly, so only the division rounds.
    return static_cast<float>(NextUInt() >> 9) / static_cast<float>(VALUE_MAX);
}

int Random::Range(int a, int b) {
    if (a == b) return a;
    const int64_t span = a < b ? int64_t{b} - a : int64_t{a} - b;
    const auto offset = static_cast<int64_t>((uint64_t{NextUInt()} * static_cast<uint64_t>(span)) >> 32);
    return static_cast<int>(a < b ? a + offset : a - offset);
}

float Random::Range(float a, float b) {
    const float t = Value();
    // This form hits a at t = 0 and b at t = 1 exactly; the clamp absorbs rounding between.
    const float r = a * (1.0f - t) + b * t;
    return std::clamp(r, std::min(a, b), std::max(a, b));
}

Vector2 Random::InsideUnitCircle() {
    for (;;) {
        const Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::OnUnitSphere() {
    for (;;) {
        const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        const float sqr = p.SqrMagnitude();
        // Points too near the centre would normalise badly.
        if (sqr <= 1.0f && sqr > 1e-4f) return p / std::sqrt(sqr);
    }
}

Quaternion Random::RotationUniform() {
    // A uniform point in the 4D ball, projected to the sphere, is a uniform rotation.
    for (;;) {
        const Quaternion q{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        const float sqr = Quaternion::Dot(q, q);
        if (sqr <= 1.0f && sqr > 1e-4f) {
            const float m = std::sqrt(sqr);
            return {q.x / m, q.y / m, q.z / m, q.w / m};
        }
    }
}

Color Random::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                       float valueMax, float alphaMin, float alphaMax) {
    const float h = hueMin + (hueMax - hueMin) * Value();
    const float s = saturationMin + (saturationMax - saturationMin) * Value();
    const float v = valueMin + (valueMax - valueMin) * Value();
    Color c = Color::HSVToRGB(h, s, v, true);
    c.a = alphaMin + (alphaMax - alphaMin) * Value();
    return c;
}

}  // namespace Engine
