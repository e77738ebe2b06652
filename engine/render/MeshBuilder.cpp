/*
 * Builds procedural meshes: primitives append vertices and indices to one builder, and Build
 * copies them into a new Mesh with a single submesh. Triangle, Quad and Polygon give each face its
 * own vertices, so neighbouring faces share none and shading is flat. Corners run clockwise as
 * seen from the visible side, which is what makes FaceNormal point outward. The shape functions
 * each fill a local builder; Sphere and Capsule describe a profile that Revolve spins around the y
 * axis, and Extrude caps an outline through Triangulate.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Math.h"

namespace Engine {

namespace {
// A zero-area triangle has no direction of its own, so it gets up.
Vector3 FaceNormal(Vector3 a, Vector3 b, Vector3 c) {
    const Vector3 n = Vector3::Cross(b - a, c - a);
    return n.SqrMagnitude() > 0 ? n.Normalized() : Vector3::Up();
}

// Angle 0 is +z and a quarter turn is +x, so growing angles run clockwise seen from above.
Vector3 OnCircle(float radius, float angle, float y) { return {radius * std::sin(angle), y, radius * std::cos(angle)}; }

// Twice the signed area, positive for counter-clockwise seen from above (x right, z up the page).
float SignedArea2(std::span<const Vector2> p) {
    float a = 0;
    // j trails i and starts at the last point, which closes the outline: (0,0), (1,0), (1,1),
    // (0,1) gives 2, twice the unit square's area.
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += p[j].x * p[i].y - p[i].x * p[j].y;
    return a;
}

// Positive when o, a, b turn counter-clockwise, zero when they lie on one line.
float Cross2(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Needs a counter-clockwise triangle; points on an edge count as inside.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    const float d1 = Cross2(a, b, p), d2 = Cross2(b, c, p), d3 = Cross2(c, a, p);
    return d1 >= 0 && d2 >= 0 && d3 >= 0;
}

// Ear clipping of a counter-clockwise polygon; triangles as index triples, counter-clockwise.
std::vector<uint32_t> Triangulate(std::span<const Vector2> p) {
    // left holds the corners not yet clipped. Each clip removes one and emits one triangle, so 6
    // corners normally take 3 clips and the last 3 go out in the final fan, 4 triangles in total.
    std::vector<uint32_t> out, left(p.size());
    for (size_t i = 0; i < p.size(); ++i) left[i] = static_cast<uint32_t>(i);
    size_t guard = 0;
    while (left.size() > 3 && guard++ < p.size() * p.size()) {
        bool clipped = false;
        for (size_t i = 0; i < left.size(); ++i) {
            const uint32_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i],
                           ic = left[(i + 1) % left.size()];
            if (Cross2(p[ia], p[ib], p[ic]) <= 0) continue;  // reflex corner
            bool inside = false;
            // A triangle holding another remaining corner could cover ground outside the outline.
            for (uint32_t k : left)
                if (k != ia && k != ib && k != ic && InTriangle(p[k], p[ia], p[ib], p[ic])) {
                    inside = true;
                    break;
                }
            if (inside) continue;
            out.insert(out.end(), {ia, ib, ic});
            left.erase(left.begin() + static_cast<long>(i));
            clipped = true;
            // The scan restarts because the erase changed the neighbours and the positions after
            // i.
            break;
        }
        if (!clipped) break;  // degenerate outline: fan the rest
    }
    for (size_t i = 1; i + 1 < left.size(); ++i) out.insert(out.end(), {left[0], left[i], left[i + 1]});
    return out;
}
}  // namespace

uint32_t MeshBuilder::Vertex(Vector3 p, Vector3 n, Vector2 uv) {
    positions_.push_back(p);
    normals_.push_back(n);
    colors_.push_back(color_);
    uvs_.push_back(uv);
    return static_cast<uint32_t>(positions_.size() - 1);
}

void MeshBuilder::Triangle(Vector3 a, Vector3 b, Vector3 c) {
    const Vector3 n = FaceNormal(a, b, c);
    const uint32_t i = Vertex(a, n, {0, 0});
    Vertex(b, n, {0, 1});
    Vertex(c, n, {1, 1});
    indices_.insert(indices_.end(), {i, i + 1, i + 2});
}

void MeshBuilder::Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
    Vector3 n = FaceNormal(a, b, c);
    // When a, b and c lie on one line or two of them coincide, the other half supplies the normal.
    if (Vector3::Cross(b - a, c - a).SqrMagnitude() == 0) n = FaceNormal(a, c, d);
    const uint32_t i = Vertex(a, n, {0, 0});
    Vertex(b, n, {0, 1});
    Vertex(c, n, {1, 1});
    Vertex(d, n, {1, 0});
    indices_.insert(indices_.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
}

// Fans out from the first point, so the outline should be convex. The first three points set the
// normal for all and must not lie on one line.
void MeshBuilder::Polygon(std::span<const Vector3> points) {
    if (points.size() < 3) return;
    const Vector3 n = FaceNormal(points[0], points[1], points[2]);
    const auto base = static_cast<uint32_t>(positions_.size());
    for (const auto& p : points) Vertex(p, n, {p.x, p.z});
    for (uint32_t k = 1; k + 1 < points.size(); ++k) indices_.insert(indices_.end(), {base, base + k, base + k + 1});
}

std::shared_ptr<Mesh> MeshBuilder::Build() const {
    auto mesh = std::make_shared<Mesh>();
    // Order matters: SetTriangles checks the indices against the vertices and the format, and
    // would reject the list if either came later.
    if (positions_.size() > 65535) mesh->SetIndexFormat(IndexFormat::UInt32);
    mesh->SetVertices(positions_);
    mesh->SetNormals(normals_);
    mesh->SetColors(colors_);
    mesh->SetUVs(uvs_);
    mesh->SetTriangles(indices_, 0);
    return mesh;
}

std::shared_ptr<Mesh> MeshBuilder::Box(Vector3 size, Color32 color) {
    const Vector3 h = size * 0.5f;
    MeshBuilder b(color);
    const Vector3 p[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
                          {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
    // Each corner belongs to three faces with different normals, so the 8 corners become 24
    // vertices.
    b.Quad(p[0], p[3], p[2], p[1]);  // back (-z)
    b.Quad(p[5], p[6], p[7], p[4]);  // front (+z)
    b.Quad(p[4], p[7], p[3], p[0]);  // left (-x)
    b.Quad(p[1], p[2], p[6], p[5]);  // right (+x)
    b.Quad(p[3], p[7], p[6], p[2]);  // top (+y)
    b.Quad(p[4], p[0], p[1], p[5]);  // bottom (-y)
    return b.Build();
}

std::shared_ptr<Mesh> MeshBuilder::Plane(float width, float depth, Color32 color) {
    const float x = width * 0.5f, z = depth * 0.5f;
    MeshBuilder b(color);
    b.Quad({-x, 0, -z}, {-x, 0, z}, {x, 0, z}, {x, 0, -z});
    return b.Build();
}

std::shared_ptr<Mesh> MeshBuilder::Cylinder(float radius, float height, int segments, Color32 color) {
    segments = std::max(segments, 3);
    const float y0 = -height * 0.5f, y1 = height * 0.5f, step = 2 * Math::PI / static_cast<float>(segments);
    MeshBuilder b(color);
    std::vector<Vector3> top, bottom;
    for (int i = 0; i < segments; ++i) {
        const float a0 = step * static_cast<float>(i), a1 = step * static_cast<float>(i + 1);
        b.Quad(OnCircle(radius, a1, y0), OnCircle(radius, a1, y1), OnCircle(radius, a0, y1), OnCircle(radius, a0, y0));
        top.push_back(OnCircle(radius, a0, y1));
        // Negated angles reverse the turn, so the bottom cap faces down.
        bottom.push_back(OnCircle(radius, -a0, y0));
    }
    b.Polygon(top);
    b.Polygon(bottom);
    return b.Build();
}

std::shared_ptr<Mesh> MeshBuilder::Cone(float radius, float height, int segments, Color32 color) {
    segments = std::max(segments, 3);
    const float y0 = -height * 0.5f, step = 2 * Math::PI / static_cast<float>(segments);
    const Vector3 apex{0, height * 0.5f, 0};
    MeshBuilder b(color);
    std::vector<Vector3> bottom;
    for (int i = 0; i < segments; ++i) {
        const float a0 = step * static_cast<float>(i), a1 = step * static_cast<float>(i + 1);
        // Each side gets its own apex vertex, carrying that side's normal.
        b.Triangle(OnCircle(radius, a1, y0), apex, OnCircle(radius, a0, y0));
        bottom.push_back(OnCircle(radius, -a0, y0));
    }
    b.Polygon(bottom);
    return b.Build();
}

namespace {
// Rings of a surface of revolution, bottom to top: (radius, y) per ring; a zero radius is a pole.
void Revolve(MeshBuilder& b, const std::vector<Vector2>& profile, int segments) {
    const float step = 2 * Math::PI / static_cast<float>(segments);
    for (size_t r = 0; r + 1 < profile.size(); ++r) {
        const Vector2 lo = profile[r], hi = profile[r + 1];
        for (int i = 0; i < segments; ++i) {
            const float a0 = step * static_cast<float>(i), a1 = step * static_cast<float>(i + 1);
            const Vector3 p00 = OnCircle(lo.x, a0, lo.y), p01 = OnCircle(lo.x, a1, lo.y);
            const Vector3 p10 = OnCircle(hi.x, a0, hi.y), p11 = OnCircle(hi.x, a1, hi.y);
            // At a pole the ring's two points coincide, so the quad shrinks to one triangle: a
            // sphere with 12 segments and 8 rings has 12 * 2 + 12 * 6 * 2 = 168 triangles.
            if (lo.x <= 0)
                b.Triangle(p00, p11, p10);
            else if (hi.x <= 0)
                b.Triangle(p01, p11, p00);
            else
                b.Quad(p01, p11, p10, p00);
        }
    }
}
}  // namespace

std::shared_ptr<Mesh> MeshBuilder::Sphere(float radius, int segments, int rings, Color32 color) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    std::vector<Vector2> profile;
    for (int r = 0; r <= rings; ++r) {
        const float t = Math::PI * static_cast<float>(r) / static_cast<float>(rings) - Math::PI * 0.5f;
        // A float cosine is not exactly 0 at the poles, so the radius is set outright, which makes
        // the pole's points coincide and Revolve pick triangles.
        profile.push_back({r == 0 || r == rings ? 0.0f : radius * std::cos(t), radius * std::sin(t)});
    }
    MeshBuilder b(color);
    Revolve(b, profile, segments);
    return b.Build();
}

std::shared_ptr<Mesh> MeshBuilder::Capsule(float radius, float height, int segments, int capRings, Color32 color) {
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 1);
    // The height includes both caps: height 2 and radius 0.5 leave half = 0.5, a straight part 1
    // long. Below twice the radius the straight part vanishes and the shape is a sphere of the
    // given radius.
    const float half = std::max(height * 0.5f - radius, 0.0f);
    std::vector<Vector2> profile;
    for (int r = 0; r <= capRings; ++r) {
        const float t = Math::PI * 0.5f * static_cast<float>(r) / static_cast<float>(capRings) - Math::PI * 0.5f;
        profile.push_back({r == 0 ? 0.0f : radius * std::cos(t), -half + radius * std::sin(t)});
    }
    // The lower cap ended at full radius at -half and this one starts at full radius at +half; the
    // band between them is the straight wall.
    for (int r = 0; r <= capRings; ++r) {
        const float t = Math::PI * 0.5f * static_cast<float>(r) / static_cast<float>(capRings);
        profile.push_back({r == capRings ? 0.0f : radius * std::cos(t), half + radius * std::sin(t)});
    }
    MeshBuilder b(color);
    Revolve(b, profile, segments);
    return b.Build();
}

// The outline's x and y become x and z, and the prism stands on y = 0 instead of being centred.
// The height should be positive, since a negative one turns the faces inward. Callers must expect
// null for fewer than 3 points.
std::shared_ptr<Mesh> MeshBuilder::Extrude(std::span<const Vector2> outline, float height, Color32 color) {
    if (outline.size() < 3) return nullptr;
    std::vector<Vector2> p(outline.begin(), outline.end());
    // The wall order below and Triangulate both rely on counter-clockwise input, so turning the
    // copy here lets callers pass either winding.
    if (SignedArea2(p) < 0) std::reverse(p.begin(), p.end());
    MeshBuilder b(color);
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = p[i], c = p[(i + 1) % n];
        // Counter-clockwise from above: walls face outward with this corner order.
        b.Quad({a.x, 0, a.y}, {a.x, height, a.y}, {c.x, height, c.y}, {c.x, 0, c.y});
    }
    const std::vector<uint32_t> tris = Triangulate(p);
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        const Vector2 a = p[tris[t]], bb = p[tris[t + 1]], c = p[tris[t + 2]];
        // Counter-clockwise from above is clockwise seen from below: reversed for the top.
        b.Triangle({a.x, height, a.y}, {c.x, height, c.y}, {bb.x, height, bb.y});
        b.Triangle({a.x, 0, a.y}, {bb.x, 0, bb.y}, {c.x, 0, c.y});
    }
    return b.Build();
}

}  // namespace Engine
