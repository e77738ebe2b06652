#pragma once
#include <vector>

#include "engine/math/Vector3.h"

namespace Engine {

enum class PathType { Linear, CatmullRom };

// Waypoints walked at constant speed: each part between two waypoints is measured with
// `resolution` straight pieces, and progress is mapped to distance along them.
class TweenPath {
public:
    TweenPath(std::vector<Vector3> points, PathType type, int resolution);

    float Length() const { return length_; }
    // Progress 0..1 by distance (values outside continue along the first or last part).
    Vector3 PositionAt(float progress) const;

private:
    Vector3 PointOnPart(int part, float t) const;

    std::vector<Vector3> points_;
    PathType type_;
    int resolution_;
    std::vector<float> distances_;  // cumulative, per sample (parts x resolution + 1)
    float length_ = 0;
};

}  // namespace Engine
