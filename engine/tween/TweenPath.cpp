/*
 * Measures a path once and then looks positions up by distance. The constructor samples every part
 * and adds up the straight distances between samples in distances_. PositionAt finds the pair of
 * samples around the wanted distance and turns it back into a part and a parameter for
 * PointOnPart.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>

namespace Engine {

// A resolution of at least 1 keeps the divisions here and in PositionAt valid. Three points at
// resolution 10 give 21 distances; fewer than two points leave the table empty and the length 0.
TweenPath::TweenPath(std::vector<Vector3> points, PathType type, int resolution)
    : points_(std::move(points)), type_(type), resolution_(std::max(1, resolution)) {
    const int parts = static_cast<int>(points_.size()) - 1;
    if (parts < 1) return;
    distances_.push_back(0);
    Vector3 previous = points_.front();
    for (int p = 0; p < parts; ++p)
        for (int i = 1; i <= resolution_; ++i) {
            const Vector3 q = PointOnPart(p, static_cast<float>(i) / static_cast<float>(resolution_));
            distances_.push_back(distances_.back() + (q - previous).Magnitude());
            previous = q;
        }
    length_ = distances_.back();
}

// Needs a part from 0 to the point count minus 2. The curve passes through its waypoints: t = 0
// gives p1 and t = 1 gives p2.
Vector3 TweenPath::PointOnPart(int part, float t) const {
    const int last = static_cast<int>(points_.size()) - 1;
    const Vector3& p1 = points_[static_cast<size_t>(part)];
    const Vector3& p2 = points_[static_cast<size_t>(part + 1)];
    if (type_ == PathType::Linear) return p1 + (p2 - p1) * t;
    // The ends are their own outer control points.
    const Vector3& p0 = points_[static_cast<size_t>(std::max(0, part - 1))];
    const Vector3& p3 = points_[static_cast<size_t>(std::min(last, part + 2))];
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

Vector3 TweenPath::PositionAt(float progress) const {
    if (points_.empty()) return Vector3::Zero();
    if (points_.size() == 1 || length_ <= 0) return points_.front();
    const float d = std::clamp(progress, 0.0f, 1.0f) * length_;
    const auto it = std::upper_bound(distances_.begin(), distances_.end(), d);
    const int samples = static_cast<int>(distances_.size()) - 1;
    // The sample before the first greater distance starts the piece. At the very end no distance
    // is greater, so the clamp falls back to the last piece.
    const int j = std::clamp(static_cast<int>(it - distances_.begin()) - 1, 0, samples - 1);
    const float a = distances_[static_cast<size_t>(j)], b = distances_[static_cast<size_t>(j + 1)];
    const float frac = b > a ? (d - a) / (b - a) : 0.0f;
    const int part = j / resolution_;
    // With resolution 10, sample 13 and frac 0.5 give part 1 at t = 0.35.
    const float t = (static_cast<float>(j % resolution_) + frac) / static_cast<float>(resolution_);
    return PointOnPart(part, t);
}

}  // namespace Engine
