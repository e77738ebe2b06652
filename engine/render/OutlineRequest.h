#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"

namespace Engine {

class Mesh;

// One submesh whose silhouette is outlined.
struct OutlineShape {
    const Mesh* mesh = nullptr;  // must outlive the draw
    int subMesh = 0;
    Matrix4x4 model;
};

// A screen-space outline drawn over the camera just rendered: the silhouette of the shapes is
// turned into a nearest-point field by jump flooding (one pass per axis and step), and pixels
// outside the silhouette within `width` pixels of it take `color`.
struct OutlineRequest {
    std::vector<OutlineShape> shapes;
    Matrix4x4 viewProjection;
    Color color;
    float width = 4;
    // Flood step widths in pixels, widest first.
    std::vector<float> stepWidths;
};

}  // namespace Engine
