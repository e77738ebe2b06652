#pragma once
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace Engine {

// Triangle soups of the primitive shapes in world space, wound so that
// cross(b - a, c - a) points out of the shape (what navigation bakes read as "up").
class ShapeTriangles {
public:
    // Box of full `size` around `centre`, both in the space of `toWorld`.
    static void Box(const Matrix4x4& toWorld, Vector3 centre, Vector3 size, std::vector<float>& vertices,
                    std::vector<int>& triangles);
    // Capsule with straight part `cylinder` long along local `axis` (unit), coarse tessellation.
    // A sphere is a capsule with no straight part.
    static void Capsule(const Matrix4x4& toWorld, Vector3 centre, Vector3 axis, float radius, float cylinder,
                        std::vector<float>& vertices, std::vector<int>& triangles);

private:
    // Adds triangle (a, b, c) turned to face away from `inside`.
    static void Add(Vector3 a, Vector3 b, Vector3 c, Vector3 inside, std::vector<float>& vertices,
                    std::vector<int>& triangles);
};

}  // namespace Engine
