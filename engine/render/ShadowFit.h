#pragma once
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace Engine {

// The sun's depth map fitted to the part of a camera's view within the shadow distance.
// The map covers the sphere around that slice of the view: its size depends only on the
// projection and the distance, so it does not change as the camera turns, and its origin
// moves in whole texels, so a world point keeps its place within a texel as the camera moves
// and shadow edges stay still.
class ShadowFit {
public:
    // view/projection: the camera's; lightDirection: the way the light travels.
    ShadowFit(const Matrix4x4& view, const Matrix4x4& projection, Vector3 lightDirection, float shadowDistance,
              int resolution);

    // Light-space test of a caster's world bounds against the map's square and far side;
    // on a hit, the near side is pulled towards the light to keep the caster whole.
    bool AddCaster(const Bounds& worldBounds);
    // World to clip space of the map (depth -1..1), after the casters are in.
    Matrix4x4 LightViewProjection() const;

    // World size of one texel of the map.
    float TexelSize() const { return texel_; }
    Vector3 Center() const { return center_; }
    float Radius() const { return radius_; }

private:
    Vector3 right_, up_, forward_;  // the light's axes; forward_ is the light direction
    Vector3 center_;
    float radius_ = 0, texel_ = 0;
    float left_ = 0, bottom_ = 0, near_ = 0, far_ = 0;
};

}  // namespace Engine
