#pragma once
// Content form of a spline:
//   {"type": "CatmullRom" | "Bezier", "closed": false,
//    "knots": [{"position": [x, y, z], "tangentIn": [..], "tangentOut": [..], "rotation": [..]}]}
// Only "position" is required in a knot; rotation is Euler degrees or a quaternion.
#include "engine/core/FieldCodec.h"
#include "engine/spline/Spline.h"

namespace Engine {

template <>
struct FieldCodec<Spline> {
    static bool Read(const nlohmann::json& v, Spline& out, FieldResolver& r);
};

}  // namespace Engine
