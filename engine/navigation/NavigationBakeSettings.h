#pragma once
#include <cstdint>

#include "engine/math/Vector3.h"

namespace Engine {

// What a bake covers and for which agent size (metres, degrees).
struct NavigationBakeSettings {
    Vector3 centre;
    Vector3 size{100, 20, 100};
    float agentRadius = 0.35f;
    float agentHeight = 1.8f;
    float maxClimb = 0.4f;
    float maxSlope = 45;
    float cellSize = 0.25f;   // horizontal voxel size
    float cellHeight = 0.2f;  // vertical voxel size
    int tileSize = 64;        // cells per tile side
    uint32_t layerMask = 0xffffffffu;
};

}  // namespace Engine
