/*
 * Picks a colour according to mode, and reads the same four modes from JSON, where the shape of
 * the value alone decides the mode. Both sides rely on the single-colour and single-gradient modes
 * keeping their value in the max member.
 */
#include "engine/particles/MinMaxGradient.h"

namespace Engine {

Color MinMaxGradient::Evaluate(float time, float lerp) const {
    switch (mode) {
        case Mode::Color: return colorMax;
        case Mode::TwoColors: return Color::Lerp(colorMin, colorMax, lerp);
        case Mode::Gradient: return gradientMax.Evaluate(time);
        case Mode::TwoGradients: return Color::Lerp(gradientMin.Evaluate(time), gradientMax.Evaluate(time), lerp);
        default: break;
    }
    return colorMax;
}

bool FieldCodec<MinMaxGradient>::Read(const nlohmann::json& v, MinMaxGradient& out, FieldResolver& r) {
    // Starts from the defaults so that nothing from an earlier value of out survives in members
    // this form does not set.
    out = MinMaxGradient();
    if (v.is_object()) {
        // An object with "gradient" is read as one gradient even if it also has "min" and "max".
        if (v.contains("gradient")) {
            out.mode = MinMaxGradient::Mode::Gradient;
            return FieldCodec<Gradient>::Read(v["gradient"], out.gradientMax, r);
        }
        if (!v.contains("min") || !v.contains("max"))
            return r.Error("a gradient pair needs \"min\" and \"max\""), false;
        out.mode = MinMaxGradient::Mode::TwoGradients;
        return FieldCodec<Gradient>::Read(v["min"], out.gradientMin, r) &&
               FieldCodec<Gradient>::Read(v["max"], out.gradientMax, r);
    }
    // Two colours: an array of two entries that are themselves colours.
    if (v.is_array() && v.size() == 2 && (v[0].is_array() || v[0].is_string())) {
        out.mode = MinMaxGradient::Mode::TwoColors;
        return FieldCodec<Color>::Read(v[0], out.colorMin, r) && FieldCodec<Color>::Read(v[1], out.colorMax, r);
    }
    out.mode = MinMaxGradient::Mode::Color;
    if (!FieldCodec<Color>::Read(v, out.colorMax, r)) return false;
    out.colorMin = out.colorMax;
    return true;
}

}  // namespace Engine
