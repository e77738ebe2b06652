#pragma once
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace Engine {

// Builds flat-shaded meshes (every face has its own vertices and normal), front faces
// clockwise seen from outside. Primitives are centred on the origin with Y up unless noted.
class MeshBuilder {
public:
    static std::shared_ptr<Mesh> Box(Vector3 size, Color32 color = {255, 255, 255, 255});
    // Facing up, in the XZ plane.
    static std::shared_ptr<Mesh> Plane(float width, float depth, Color32 color = {255, 255, 255, 255});
    static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 12,
                                          Color32 color = {255, 255, 255, 255});
    // Base at -height/2, apex at +height/2.
    static std::shared_ptr<Mesh> Cone(float radius, float height, int segments = 12,
                                      Color32 color = {255, 255, 255, 255});
    static std::shared_ptr<Mesh> Sphere(float radius, int segments = 12, int rings = 8,
                                        Color32 color = {255, 255, 255, 255});
    // height is the whole length, caps included (at least 2 x radius).
    static std::shared_ptr<Mesh> Capsule(float radius, float height, int segments = 12, int capRings = 3,
                                         Color32 color = {255, 255, 255, 255});
    // A polygon in the XZ plane (x, z per point, either winding, simple, may be concave) raised
    // from y = 0 to y = height, with top and bottom caps. Null for fewer than 3 points.
    static std::shared_ptr<Mesh> Extrude(std::span<const Vector2> outline, float height,
                                         Color32 color = {255, 255, 255, 255});

    // Accumulating form, for composite shapes.
    explicit MeshBuilder(Color32 color = {255, 255, 255, 255}) : color_(color) {}
    void SetColor(Color32 color) { color_ = color; }
    // Clockwise seen from the front.
    void Triangle(Vector3 a, Vector3 b, Vector3 c);
    // Corners in clockwise order seen from the front.
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d);
    // A convex polygon, clockwise seen from the front, as a fan.
    void Polygon(std::span<const Vector3> points);
    std::shared_ptr<Mesh> Build() const;

private:
    uint32_t Vertex(Vector3 p, Vector3 n, Vector2 uv);

    Color32 color_;
    std::vector<Vector3> positions_, normals_;
    std::vector<Color32> colors_;
    std::vector<Vector2> uvs_;
    std::vector<uint32_t> indices_;
};

}  // namespace Engine
