#pragma once
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace Engine {

struct StripPoint {
    Vector3 position;  // world
    float width = 1;
    Color color = Color::White();
};

// Rebuilds `mesh` as a ribbon through the points that turns its face toward the viewer.
// Fewer than two points leave the mesh empty.
void BuildCameraFacingStrip(Mesh& mesh, std::span<const StripPoint> points, Vector3 viewer, bool loop = false);

}  // namespace Engine
