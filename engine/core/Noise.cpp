#include "engine/core/Noise.h"

#include <algorithm>
#include <cmath>

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wconversion"
#endif
#define STB_PERLIN_IMPLEMENTATION
#include <stb/stb_perlin.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace Engine {

namespace {
// The noise repeats every 256 units; folding keeps the library's float-to-int floor in
// range for any input (fmod is exact, so this changes no result).
float Fold(float v) { return std::isfinite(v) ? std::fmod(v, 256.0f) : 0.0f; }
}  // namespace

float Noise::Perlin(float x, float y) {
    const float n = stb_perlin_noise3(Fold(x), Fold(y), 0.0f, 0, 0, 0);
    return std::clamp((n + 1.0f) * 0.5f, 0.0f, 1.0f);
}

}  // namespace Engine
