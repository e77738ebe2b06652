/*
 * Builds the quads and triangle fans for simple, sliced and filled images. Fills are worked out in
 * a unit square, and Map then carries each point into both the rectangle and the uv area, so a
 * partial fill crops the sprite instead of squeezing it. Radial fills differ only in the centre,
 * start angle and sweep they give RadialFan, which finds the outline with ExitPoint and Progress.
 */
#include "engine/ui/ImageGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Math.h"

namespace Engine {

namespace {

// Used with the same unit point for positions and for uvs, which keeps the two in step.
Vector2 Map(const Rect& r, Vector2 unit) { return {r.x + r.width * unit.x, r.y + r.height * unit.y}; }

// Where a ray from `c` at `degrees` leaves the unit square.
Vector2 ExitPoint(Vector2 c, float degrees) {
    const float a = degrees * Math::Deg2Rad;
    const Vector2 d(std::cos(a), std::sin(a));
    float t = Math::Infinity;
    // Each test finds the distance to one side the ray moves towards, and the smallest wins. The
    // 1e-6 margin matters: the cosine of 90 degrees comes out as a tiny non-zero number, and from
    // a centre with x = 0 that would give a distance of 0 and end the ray where it began.
    if (d.x > 1e-6f) t = std::min(t, (1 - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1 - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
    Vector2 p = c + d * t;
    // Removes rounding error, so points lie exactly within the square and uvs stay inside the
    // sprite's area.
    p.x = Math::Clamp01(p.x);
    p.y = Math::Clamp01(p.y);
    return p;
}

// Degrees of travel from `start` in the sweep's direction, in [0, 360).
float Progress(float angle, float start, float sign) {
    float d = (angle - start) * sign;
    d = std::fmod(d, 360.0f);
    // fmod keeps the sign of its input, so negatives are wrapped here. Going clockwise from -90,
    // an angle of 135 gives -225, which becomes 135 degrees of travel.
    if (d < 0) d += 360.0f;
    return d;
}

// Fills the part of the square swept from start, in degrees, where a negative sweep is clockwise.
// The outline is the start ray's exit, the square's corners passed on the way, then the end ray's
// exit. For centre (0.5, 0.5), start -90 and sweep -90 it is (0.5, 0), (0, 0), (0, 0.5), which
// makes two triangles.
void RadialFan(UiMesh& mesh, const Rect& rect, const Rect& uv, Color32 color, Vector2 centre, float start,
               float sweep) {
    const float sign = sweep < 0 ? -1.0f : 1.0f;
    const float extent = std::fabs(sweep);
    // At most six are used: two ray ends and four corners.
    Vector2 points[8];
    int n = 0;
    points[n++] = ExitPoint(centre, start);
    struct Corner {
        Vector2 p;
        float progress;
    };
    Corner corners[4];
    int m = 0;
    for (const Vector2 corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
        const Vector2 to = corner - centre;
        // A corner that is itself the centre has no direction; quarter fills have one.
        if (to.SqrMagnitude() < 1e-10f) continue;
        const float angle = Engine::Math::Atan2(to.y, to.x) * Math::Rad2Deg;
        const float progress = Progress(angle, start, sign);
        // Corners that coincide with either end of the sweep are dropped, as the exit points
        // already supply them and a repeat would add an empty triangle.
        if (progress > 1e-4f && progress < extent - 1e-4f) corners[m++] = {corner, progress};
    }
    // Corners were collected in a fixed order, but the fan needs them in the order the sweep meets
    // them, or its triangles would overlap.
    for (int i = 1; i < m; ++i)  // at most four: insertion sort by progress
        for (int j = i; j > 0 && corners[j].progress < corners[j - 1].progress; --j)
            std::swap(corners[j], corners[j - 1]);
    for (int i = 0; i < m; ++i) points[n++] = corners[i].p;
    points[n++] = ExitPoint(centre, start + sweep);

    const uint32_t c = mesh.AddVertex(Map(rect, centre), color, Map(uv, centre));
    uint32_t previous = mesh.AddVertex(Map(rect, points[0]), color, Map(uv, points[0]));
    for (int i = 1; i < n; ++i) {
        const uint32_t next = mesh.AddVertex(Map(rect, points[i]), color, Map(uv, points[i]));
        // Wound the same way as the quads (clockwise in y-up space).
        if (sign < 0)
            mesh.AddTriangle(c, previous, next);
        else
            mesh.AddTriangle(c, next, previous);
        previous = next;
    }
}

}  // namespace

void ImageGeometry::Simple(UiMesh& mesh, const Rect& rect, const Rect& uv, Color32 color) {
    mesh.AddQuad(rect, color, uv);
}

void ImageGeometry::Sliced(UiMesh& mesh, const Rect& rect, const Rect& uv, Vector4 border, Vector4 uvBorder,
                           Color32 color, bool fillCenter) {
    // Borders wider than the rectangle shrink in proportion, so the edges never cross.
    const float horizontal = border.x + border.z;
    const float vertical = border.y + border.w;
    // With borders of 30 and 30 in a width of 40, s is 2/3 and each becomes 20. The uv borders
    // aren't shrunk, so the whole border art is still shown, only smaller.
    if (horizontal > rect.width && horizontal > 0) {
        const float s = rect.width / horizontal;
        border.x *= s;
        border.z *= s;
    }
    if (vertical > rect.height && vertical > 0) {
        const float s = rect.height / vertical;
        border.y *= s;
        border.w *= s;
    }
    // Four cuts on each axis, taken at matching places in the rectangle and in the uv area, bound
    // the nine patches.
    const float xs[4] = {rect.XMin(), rect.XMin() + border.x, rect.XMax() - border.z, rect.XMax()};
    const float ys[4] = {rect.YMin(), rect.YMin() + border.y, rect.YMax() - border.w, rect.YMax()};
    const float us[4] = {uv.XMin(), uv.XMin() + uvBorder.x, uv.XMax() - uvBorder.z, uv.XMax()};
    const float vs[4] = {uv.YMin(), uv.YMin() + uvBorder.y, uv.YMax() - uvBorder.w, uv.YMax()};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (!fillCenter && x == 1 && y == 1) continue;
            // A zero border or a middle squeezed to nothing leaves an empty patch, which adds no
            // quad.
            if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
            mesh.AddQuad(Rect::MinMaxRect(xs[x], ys[y], xs[x + 1], ys[y + 1]), color,
                         Rect::MinMaxRect(us[x], vs[y], us[x + 1], vs[y + 1]));
        }
}

void ImageGeometry::Filled(UiMesh& mesh, const Rect& rect, const Rect& uv, Color32 color, const FillSettings& fill) {
    const float amount = Math::Clamp01(fill.amount);
    if (amount <= 0) return;
    // Keeps the origin within 0 to 3, so it can index the tables below; 5 acts as 1.
    const int origin = fill.origin & 3;
    switch (fill.method) {
        case FillMethod::Horizontal:
        case FillMethod::Vertical: {
            const int axis = fill.method == FillMethod::Horizontal ? 0 : 1;
            Vector2 lo(0, 0), hi(1, 1);
            // Only the lowest bit counts here. Origin 0 with amount 0.25 covers 0 to 0.25 of the
            // axis, and origin 1 covers 0.75 to 1.
            if ((origin & 1) == 0)
                hi[axis] = amount;
            else
                lo[axis] = 1 - amount;
            const Rect unit = Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
            mesh.AddQuad(Rect::MinMaxRect(Map(rect, unit.Min()).x, Map(rect, unit.Min()).y, Map(rect, unit.Max()).x,
                                          Map(rect, unit.Max()).y),
                         color,
                         Rect::MinMaxRect(Map(uv, unit.Min()).x, Map(uv, unit.Min()).y, Map(uv, unit.Max()).x,
                                          Map(uv, unit.Max()).y));
            return;
        }
        case FillMethod::Radial90: {
            static constexpr Vector2 centres[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static constexpr float inward[4] = {45, -45, -135, 135};
            const float half = 45;
            // inward points from the corner into the square, and the sweep starts 45 degrees to
            // one side of it. For origin 0 clockwise, the start is 45 + 45 = 90, straight up, and
            // amount 0.5 ends at 45 degrees, the opposite corner.
            const float start = fill.clockwise ? inward[origin] + half : inward[origin] - half;
            RadialFan(mesh, rect, uv, color, centres[origin], start, (fill.clockwise ? -90.0f : 90.0f) * amount);
            return;
        }
        case FillMethod::Radial180: {
            static constexpr Vector2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static constexpr float inward[4] = {90, 0, -90, 180};
            // The same scheme from the middle of an edge, with half a turn in all: origin 0
            // clockwise starts at 180, along the bottom edge to the left, and a full amount ends
            // at 0.
            const float start = fill.clockwise ? inward[origin] + 90 : inward[origin] - 90;
            RadialFan(mesh, rect, uv, color, centres[origin], start, (fill.clockwise ? -180.0f : 180.0f) * amount);
            return;
        }
        case FillMethod::Radial360: {
            static constexpr float starts[4] = {-90, 0, 90, 180};
            // A full turn covers the rectangle, so one quad does the work of a five-triangle fan.
            if (amount >= 1) {
                mesh.AddQuad(rect, color, uv);
                return;
            }
            RadialFan(mesh, rect, uv, color, {0.5f, 0.5f}, starts[origin],
                      (fill.clockwise ? -360.0f : 360.0f) * amount);
            return;
        }
        default:  // drawn whole
            mesh.AddQuad(rect, color, uv);
            return;
    }
}

Rect ImageGeometry::PreserveAspect(const Rect& rect, float aspect, Vector2 pivot) {
    if (aspect <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
    Rect r = rect;
    // A rectangle too wide for the aspect loses width, otherwise it loses height, and the pivot
    // shares out the spare space. For 200x100 with aspect 1 and pivot 0.5, the width becomes 100
    // and x moves by 50.
    if (rect.width / rect.height > aspect) {
        r.width = rect.height * aspect;
        r.x += (rect.width - r.width) * pivot.x;
    } else {
        r.height = rect.width / aspect;
        r.y += (rect.height - r.height) * pivot.y;
    }
    return r;
}

}  // namespace Engine
