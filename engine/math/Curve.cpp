/*
 * Builds float curves and samples them with a binary search followed by a cubic Hermite blend. The
 * constructors sort the keys and AddKey inserts in order, so Evaluate relies on time order without
 * checking it. Linear and Constant go through the same sorting constructor.
 */
#include "engine/math/Curve.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
bool ByTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }
}  // namespace

Curve::Curve(std::initializer_list<Keyframe> keys) : Curve(std::vector<Keyframe>(keys)) {}

Curve::Curve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Stable, so keys sharing a time keep the order they were given in.
    std::stable_sort(keys_.begin(), keys_.end(), ByTime);
}

Curve Curve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return Curve{{timeStart, valueStart, 0, 0}};
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return Curve{{timeStart, valueStart, 0, slope}, {timeEnd, valueEnd, slope, 0}};
}

Curve Curve::Constant(float timeStart, float timeEnd, float value) {
    return Curve{{timeStart, value, 0, 0}, {timeEnd, value, 0, 0}};
}

int Curve::AddKey(Keyframe key) {
    // Lands after keys of equal time: adding time 1 to times 0, 1, 2 returns index 2.
    const auto at = std::upper_bound(keys_.begin(), keys_.end(), key, ByTime);
    const auto index = at - keys_.begin();  // before the insert, which may reallocate
    keys_.insert(at, key);
    return static_cast<int>(index);
}

float Curve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    // The negated test also sends NaN here. Past both end checks, next has a key on each side.
    if (!(time > keys_.front().time)) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // First key strictly after time; the segment is [next - 1, next].
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), Keyframe{time, 0, 0, 0}, ByTime);
    const Keyframe& k0 = *(next - 1);
    const Keyframe& k1 = *next;
    const float span = k1.time - k0.time;
    // Must come before the blend, where infinity times a zero weight would give NaN.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
    const float t = (time - k0.time) / span;
    const float t2 = t * t, t3 = t2 * t;
    const float h00 = 2 * t3 - 3 * t2 + 1;
    const float h10 = t3 - 2 * t2 + t;
    const float h01 = -2 * t3 + 3 * t2;
    const float h11 = t3 - t2;
    // span turns slopes per unit of time into slopes per unit of t.
    return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

}  // namespace Engine
