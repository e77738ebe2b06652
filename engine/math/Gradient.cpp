/*
 * Samples colour and alpha from two separately sorted key lists. SetKeys, which the constructor
 * also uses, sorts both lists, and Sample depends on that order for its binary search. Evaluate
 * runs Sample once per list and joins the results.
 */
#include "engine/math/Gradient.h"

#include <algorithm>

namespace Engine {

namespace {

template <class Key>
void SortByTime(std::vector<Key>& keys) {
    // Keys with equal times keep their given order, so two of them make a hard step in that order.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// Linear between the two keys around time, holding the end keys outside them.
template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float time, Value fallback, Get get, Value (*lerp)(Value, Value, float)) {
    if (keys.empty()) return fallback;
    // Negated so that NaN takes the first key instead of reaching the search.
    if (!(time > keys.front().time)) return get(keys.front());
    if (time >= keys.back().time) return get(keys.back());
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& k0 = *(next - 1);
    const Key& k1 = *next;
    // The divisor is above zero, since k0.time <= time < k1.time.
    return lerp(get(k0), get(k1), (time - k0.time) / (k1.time - k0.time));
}

Color LerpColor(Color a, Color b, float t) { return Color::LerpUnclamped(a, b, t); }
float LerpFloat(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
    SortByTime(colorKeys_);
    SortByTime(alphaKeys_);
}

Color Gradient::Evaluate(float time) const {
    Color c = Sample(colorKeys_, time, Color::White(), [](const GradientColorKey& k) { return k.color; }, &LerpColor);
    // Overwrites whatever alpha the colour keys produced.
    c.a = Sample(alphaKeys_, time, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; }, &LerpFloat);
    return c;
}

}  // namespace Engine
