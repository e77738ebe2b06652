/*
 * Builds a Spline from its JSON form in one pass: type, closed flag, then knots in array order.
 * Everything is gathered in locals, and the first bad value ends the read with false, so out
 * changes only when the whole object was read. Nested values go through their own codecs with the
 * same resolver.
 */
#include "engine/spline/SplineCodec.h"

namespace Engine {

bool FieldCodec<Spline>::Read(const nlohmann::json& v, Spline& out, FieldResolver& r) {
    if (!v.is_object()) return r.Error("expected a spline object"), false;
    // A missing "type" leaves CatmullRom; 0 and 1 are accepted in place of the names.
    SplineType type = SplineType::CatmullRom;
    if (auto it = v.find("type"); it != v.end()) {
        if (*it == "CatmullRom" || *it == 0)
            type = SplineType::CatmullRom;
        else if (*it == "Bezier" || *it == 1)
            type = SplineType::Bezier;
        else
            return r.Error("spline type must be \"CatmullRom\" or \"Bezier\""), false;
    }
    bool closed = false;
    if (auto it = v.find("closed"); it != v.end() && !FieldCodec<bool>::Read(*it, closed, r)) return false;
    std::vector<SplineKnot> knots;
    if (auto it = v.find("knots"); it != v.end()) {
        if (!it->is_array()) return r.Error("spline knots must be an array"), false;
        for (const auto& k : *it) {
            // The presence check must come before k["position"]: indexing a const json object by a
            // missing key is undefined in nlohmann::json.
            if (!k.is_object() || !k.contains("position")) return r.Error("a spline knot needs a position"), false;
            SplineKnot knot;
            if (!FieldCodec<Vector3>::Read(k["position"], knot.position, r)) return false;
            if (k.contains("tangentIn") && !FieldCodec<Vector3>::Read(k["tangentIn"], knot.tangentIn, r)) return false;
            if (k.contains("tangentOut") && !FieldCodec<Vector3>::Read(k["tangentOut"], knot.tangentOut, r))
                return false;
            if (k.contains("rotation") && !FieldCodec<Quaternion>::Read(k["rotation"], knot.rotation, r)) return false;
            knots.push_back(knot);
        }
    }
    out = Spline(type, std::move(knots), closed);
    return true;
}

}  // namespace Engine
