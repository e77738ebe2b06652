#include "engine/render/ShadowFit.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine {

namespace {
// How far behind the fitted sphere (towards the sun) casters still count: depth precision
// over a longer range would bring back acne.
constexpr float MAX_PULL_BACK = 500;

// Squared distance from the view axis of the corners of the view slice at camera depth z,
// the slice's edges being straight lines between the near and far corners.
float CornerRadius2(const std::array<Vector3, 2>& nearFar, float z) {
    const float span = nearFar[1].z - nearFar[0].z;
    const float t = span > 1e-6f ? (z - nearFar[0].z) / span : 0.0f;
    const Vector3 p = nearFar[0] + (nearFar[1] - nearFar[0]) * t;
    return p.x * p.x + p.y * p.y;
}
}  // namespace

ShadowFit::ShadowFit(const Matrix4x4& view, const Matrix4x4& projection, Vector3 lightDirection, float shadowDistance,
                     int resolution) {
    // One corner of the near and of the far plane in camera space (the projection is
    // symmetric, so every corner is as far from the axis).
    const Matrix4x4 inverse = projection.Inverse();
    const std::array<Vector3, 2> corners = {inverse.MultiplyPoint({1, 1, -1}), inverse.MultiplyPoint({1, 1, 1})};
    const float n = corners[0].z;
    const float f = std::clamp(shadowDistance, n + 1e-3f, std::max(corners[1].z, n + 1e-3f));
    const float a2 = CornerRadius2(corners, n), b2 = CornerRadius2(corners, f);
    // The smallest sphere around the slice has its centre on the axis, as far from the near
    // corners as from the far ones (or at the far plane when the slice is wide).
    const float zc = std::clamp((f * f - n * n + b2 - a2) / (2 * (f - n)), n, f);
    const float r = std::sqrt(std::max((zc - n) * (zc - n) + a2, (f - zc) * (f - zc) + b2));
    // Whole metres: a shadow distance being eased changes the map's size only now and then.
    radius_ = std::max(1.0f, std::ceil(r));
    const int texels = std::max(2, resolution - resolution % 2);
    texel_ = 2 * radius_ / static_cast<float>(texels);

    const Matrix4x4 cameraToWorld = view.Inverse();
    const Vector3 centre = cameraToWorld.MultiplyPoint3x4({0, 0, zc});

    forward_ = lightDirection.SqrMagnitude() > 1e-12f ? lightDirection.Normalized() : Vector3::Down();
    const Vector3 reference = std::fabs(forward_.y) < 0.99f ? Vector3::Up() : Vector3::Forward();
    right_ = Vector3::Cross(reference, forward_).Normalized();
    up_ = Vector3::Cross(forward_, right_);

    // Light space is anchored at the world origin, so whole texels there are whole texels
    // in the world.
    const float cx = std::floor(Vector3::Dot(centre, right_) / texel_) * texel_;
    const float cy = std::floor(Vector3::Dot(centre, up_) / texel_) * texel_;
    const float cz = Vector3::Dot(centre, forward_);
    center_ = right_ * cx + up_ * cy + forward_ * cz;
    left_ = cx - radius_;
    bottom_ = cy - radius_;
    near_ = cz - radius_;
    far_ = cz + radius_;
}

bool ShadowFit::AddCaster(const Bounds& b) {
    const Vector3 c = b.center, e = b.extents;
    const auto project = [&](Vector3 axis, float& mid, float& half) {
        mid = Vector3::Dot(c, axis);
        half = std::fabs(axis.x) * e.x + std::fabs(axis.y) * e.y + std::fabs(axis.z) * e.z;
    };
    float x, hx, y, hy, z, hz;
    project(right_, x, hx);
    project(up_, y, hy);
    project(forward_, z, hz);
    const float size = 2 * radius_;
    if (x + hx < left_ || x - hx > left_ + size || y + hy < bottom_ || y - hy > bottom_ + size || z - hz > far_)
        return false;
    const float floor = Vector3::Dot(center_, forward_) - radius_ - MAX_PULL_BACK;
    near_ = std::min(near_, std::max(z - hz, floor));
    return true;
}

Matrix4x4 ShadowFit::LightViewProjection() const {
    Matrix4x4 lightView;
    const Vector3 axes[3] = {right_, up_, forward_};
    for (int row = 0; row < 3; ++row) {
        lightView(row, 0) = axes[row].x;
        lightView(row, 1) = axes[row].y;
        lightView(row, 2) = axes[row].z;
    }
    const float size = 2 * radius_;
    return Matrix4x4::Orthographic(left_, left_ + size, bottom_, bottom_ + size, near_ - 0.1f, far_) * lightView;
}

}  // namespace Engine
