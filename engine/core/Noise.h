#pragma once

namespace Engine {

// Smooth gradient noise.
struct Noise {
    // Two-dimensional Perlin noise in [0, 1], 0.5 at integer coordinates; it repeats every
    // 256 units. Non-finite coordinates read as 0.
    static float Perlin(float x, float y);
};

}  // namespace Engine
