#pragma once
#include <initializer_list>
#include <vector>

namespace Engine {

// One key of a Curve. Tangents are slopes (value per unit of time); an infinite tangent
// on either side of a segment holds the left key's value over it (a step).
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    constexpr bool operator==(const Keyframe&) const = default;
};

// Float over time through keyframes with cubic Hermite segments. Outside the keys the
// curve holds the first or last value; an empty curve gives 0.
class Curve {
public:
    Curve() = default;
    // Keys are sorted by time.
    Curve(std::initializer_list<Keyframe> keys);
    explicit Curve(std::vector<Keyframe> keys);

    // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static Curve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static Curve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;

    // Inserts in time order and returns the new key's index.
    int AddKey(Keyframe key);
    const std::vector<Keyframe>& Keys() const { return keys_; }
    int Length() const { return static_cast<int>(keys_.size()); }

    bool operator==(const Curve&) const = default;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace Engine
