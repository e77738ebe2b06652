/*
 * Reads JSON values into the math types, with one FieldCodec specialisation for each type and a
 * generic one for reflected records. The larger codecs build on the smaller: a MinMaxCurve reads
 * its curves through the Curve codec, and Bounds reads its vectors through the Vector3 codec. Most
 * readers fill locals and assign the target only when the whole value is good. Colour strings and
 * records are different, since they hand the target itself to the parser or field reader.
 */
#pragma once
// Field codecs for the math value types.
//   Color:       [r, g, b] | [r, g, b, a] | "#RRGGBB" | "#RRGGBBAA" | "yellow"
//   Curve:       [[time, value, inTangent, outTangent], ...]   (tangents optional)
//   Gradient:    {"colors": [[time, r, g, b], ...], "alphas": [[time, a], ...]}
//   MinMaxCurve: 3 | [min, max] | {"curve": Curve, "multiplier": m} | {"min": Curve, "max": Curve, "multiplier": m}
//   Bounds:      {"center": [x, y, z], "size": [x, y, z]}
//   Rect:        [x, y, width, height]
#include "engine/core/FieldCodec.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Gradient.h"
#include "engine/math/MinMaxCurve.h"
#include "engine/math/Rect.h"

namespace Engine {

template <>
struct FieldCodec<Color> {
    static bool Read(const nlohmann::json& v, Color& out, FieldResolver& r) {
        if (v.is_string()) {
            if (Color::ParseHtmlString(v.get<std::string>(), out)) return true;
            r.Error("'" + v.get<std::string>() + "' is not a colour");
            return false;
        }
        // Alpha starts at 1, so [1, 0, 0] becomes the opaque {1, 0, 0, 1}.
        float f[4] = {0, 0, 0, 1};
        // Just a three-element array takes the short form; any other non-string value is read as
        // four numbers.
        if (v.is_array() && v.size() == 3) {
            if (!Detail::FloatsFrom(v, f, 3, r)) return false;
        } else if (!Detail::FloatsFrom(v, f, 4, r)) {
            return false;
        }
        out = {f[0], f[1], f[2], f[3]};
        return true;
    }
};

template <>
struct FieldCodec<Curve> {
    static bool Read(const nlohmann::json& v, Curve& out, FieldResolver& r) {
        // The comma expression reports the error first and then yields false as the result. The
        // other codecs use the same idiom.
        if (!v.is_array()) return r.Error("expected a list of keys [time, value, in, out]"), false;
        std::vector<Keyframe> keys;
        for (const auto& k : v) {
            if (!k.is_array() || k.size() < 2 || k.size() > 4)
                return r.Error("a curve key is [time, value, in, out]"), false;
            // Tangents left out stay 0: the key [0.5, 2] becomes {0.5, 2, 0, 0}.
            float f[4] = {0, 0, 0, 0};
            for (size_t i = 0; i < k.size(); ++i) {
                if (!Detail::FiniteFloat(k[i], f[i])) return r.Error("a curve key holds numbers"), false;
            }
            keys.push_back({f[0], f[1], f[2], f[3]});
        }
        // Keys are passed on in file order, and an empty list gives a curve built from no keys.
        out = Curve(std::move(keys));
        return true;
    }
};

template <>
struct FieldCodec<Gradient> {
    static bool Read(const nlohmann::json& v, Gradient& out, FieldResolver& r) {
        if (!v.is_object()) return r.Error("expected {\"colors\": [...], \"alphas\": [...]}"), false;
        std::vector<GradientColorKey> colors;
        std::vector<GradientAlphaKey> alphas;
        // Both lists are optional, but one that is present must be an array. Checking this first
        // means no key is read from an object with a malformed list.
        for (const char* key : {"colors", "alphas"})
            if (auto it = v.find(key); it != v.end() && !it->is_array())
                return r.Error(std::string("\"") + key + "\" is a list of keys"), false;
        if (auto it = v.find("colors"); it != v.end()) {
            for (const auto& k : *it) {
                float f[4];
                if (!Detail::FloatsFrom(k, f, 4, r)) return false;
                // The file puts the time first and the key type puts it last: [0.5, 1, 0, 0]
                // becomes Color{1, 0, 0, 1} at time 0.5. Alpha is fixed at 1 here because it has
                // its own list.
                colors.push_back({Color{f[1], f[2], f[3], 1}, f[0]});
            }
        }
        if (auto it = v.find("alphas"); it != v.end()) {
            for (const auto& k : *it) {
                float f[2];
                if (!Detail::FloatsFrom(k, f, 2, r)) return false;
                // The same swap: [0.25, 0.8] is stored as alpha 0.8 at time 0.25.
                alphas.push_back({f[1], f[0]});
            }
        }
        out = Gradient(std::move(colors), std::move(alphas));
        return true;
    }
};

template <>
struct FieldCodec<MinMaxCurve> {
    static bool Read(const nlohmann::json& v, MinMaxCurve& out, FieldResolver& r) {
        // This test gets no resolver, so a value that is not a number passes on to the other forms
        // without an error being reported.
        if (float constant = 0; Detail::FiniteFloat(v, constant)) return out = MinMaxCurve(constant), true;
        if (v.is_array()) {
            float f[2];
            if (!Detail::FloatsFrom(v, f, 2, r)) return false;
            out = MinMaxCurve::Between(f[0], f[1]);
            return true;
        }
        if (!v.is_object()) return r.Error("expected a number, [min, max] or a curve object"), false;
        // Applies to both object forms and stays 1 when the key is absent.
        float multiplier = 1;
        if (auto m = v.find("multiplier"); m != v.end() && !Detail::FiniteFloat(*m, multiplier))
            return r.Error("\"multiplier\" is a number, not " + Detail::Brief(*m)), false;
        Curve a, b;
        // "curve" wins over a pair: if it is present, "min" and "max" are not looked at.
        if (v.contains("curve")) {
            if (!FieldCodec<Curve>::Read(v["curve"], a, r)) return false;
            out = MinMaxCurve::FromCurve(multiplier, std::move(a));
            return true;
        }
        if (!v.contains("min") || !v.contains("max")) return r.Error("a curve pair needs \"min\" and \"max\""), false;
        // The first failure ends the read, so "max" is not examined when "min" is bad.
        if (!FieldCodec<Curve>::Read(v["min"], a, r) || !FieldCodec<Curve>::Read(v["max"], b, r)) return false;
        out = MinMaxCurve::BetweenCurves(multiplier, std::move(a), std::move(b));
        return true;
    }
};

template <>
struct FieldCodec<Bounds> {
    static bool Read(const nlohmann::json& v, Bounds& out, FieldResolver& r) {
        // Neither key has a default, and further keys in the object are ignored.
        if (!v.is_object() || !v.contains("center") || !v.contains("size"))
            return r.Error("expected {\"center\": [x, y, z], \"size\": [x, y, z]}"), false;
        Vector3 c, s;
        if (!FieldCodec<Vector3>::Read(v["center"], c, r) || !FieldCodec<Vector3>::Read(v["size"], s, r)) return false;
        out = Bounds(c, s);
        return true;
    }
};

template <>
struct FieldCodec<Rect> {
    static bool Read(const nlohmann::json& v, Rect& out, FieldResolver& r) {
        float f[4];
        // f has no initial values, so it may be used only after this call succeeds.
        if (!Detail::FloatsFrom(v, f, 4, r)) return false;
        out = Rect(f[0], f[1], f[2], f[3]);
        return true;
    }
};

// Plain records declared with BRAKMOR_RECORD: an object of their reflected fields.
template <class T>
    struct FieldCodec < T,
    std::enable_if_t < std::is_same_v<typename T::ReflectedBase, void> && !std::is_polymorphic_v<T> && requires {
    // A type matches only if it offers this call, has void as its ReflectedBase and has no virtual
    // functions. Other types drop out of the specialisation instead of failing to compile.
    T::StaticType();
} >>{static bool Read(const nlohmann::json& v, T& out, FieldResolver& r){
    if (!v.is_object()) return r.Error("expected an object of fields"), false;
const TypeInfo& type = T::StaticType();
// A bad field does not stop the loop, so one read reports the problems of several fields. Fields
// read successfully stay written even when the result is false.
bool ok = true;
// Driven by the keys in the JSON, so a field it does not mention keeps the value it had in out.
for (const auto& [key, value] : v.items()) {
    const FieldInfo* field = type.FindField(key);
    if (!field) {
        r.Error("unknown field '" + key + "' of " + type.name);
        ok = false;
        continue;
    }
    // The read must stand left of &&. With ok first, one failure would skip the reading of the
    // fields after it.
    ok = field->read(&out, value, r) && ok;
}
return ok;
}  // namespace Engine
}
;

}  // namespace Engine
