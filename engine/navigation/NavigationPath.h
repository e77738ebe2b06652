#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"

namespace Engine {

enum class NavigationPathStatus : uint8_t {
    Complete,  // reaches the target
    Partial,   // ends at the reachable point nearest the target
    Invalid,   // no path (start or target off the mesh, or no mesh)
};

// A path query's result: the straight-line corners from start to end. Reuse one object
// across queries; the corner list keeps its capacity.
struct NavigationPath {
    NavigationPathStatus status = NavigationPathStatus::Invalid;
    std::vector<Vector3> corners;

    void Clear() {
        status = NavigationPathStatus::Invalid;
        corners.clear();
    }
    // Sum of the straight segments, metres.
    float Length() const {
        float total = 0;
        for (size_t i = 1; i < corners.size(); ++i) total += Vector3::Distance(corners[i - 1], corners[i]);
        return total;
    }
};

}  // namespace Engine
