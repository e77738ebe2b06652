#pragma once
#include <cstdint>

#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"
#include "engine/ui/UiMesh.h"

namespace Engine {

enum class FillMethod : uint8_t { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

// Where a fill starts, by method:
//   Horizontal: 0 left, 1 right.              Vertical: 0 bottom, 1 top.
//   Radial90:   0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right (the fan's centre).
//   Radial180:  0 bottom, 1 left, 2 top, 3 right (the edge the fan's centre sits on).
//   Radial360:  0 bottom, 1 right, 2 top, 3 left (the direction the sweep starts in).
// Radial angles are measured on the rectangle mapped to a unit square, so a quarter of a
// 360 fill always ends at a corner.
struct FillSettings {
    FillMethod method = FillMethod::Radial360;
    int origin = 0;
    float amount = 1;  // clamped to [0, 1]
    bool clockwise = true;
};

// Geometry of images, in the rectangle's space.
struct ImageGeometry {
    static void Simple(UiMesh& mesh, const Rect& rect, const Rect& uv, Color32 color);
    // Nine patches: `border` (left, bottom, right, top) in rectangle units, shrunk evenly when
    // the rectangle is smaller than the borders; `uvBorder` the same edges in uv units.
    static void Sliced(UiMesh& mesh, const Rect& rect, const Rect& uv, Vector4 border, Vector4 uvBorder, Color32 color,
                       bool fillCenter);
    static void Filled(UiMesh& mesh, const Rect& rect, const Rect& uv, Color32 color, const FillSettings& fill);
    // The largest rectangle of the given aspect (width / height) inside `rect`, placed by `pivot`.
    static Rect PreserveAspect(const Rect& rect, float aspect, Vector2 pivot);
};

}  // namespace Engine
