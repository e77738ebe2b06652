#pragma once
// How content JSON values become field values. Specialise FieldCodec<T> next to a type to
// make it usable as a reflected field.
#include <array>
#include <cstdint>
#include <limits>
#include <utility>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Reflection.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Engine {

template <class T, class Enable = void>
struct FieldCodec;  // no codec: the field cannot be declared

namespace Detail {
// A value as it stands in the file, cut short for an error line.
inline std::string Brief(const nlohmann::json& v) {
    std::string text = v.dump();
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

inline bool FiniteFloat(const nlohmann::json& v, float& out) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    if (!(d >= -std::numeric_limits<float>::max() && d <= std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(d);
    return true;
}

// An integer that fits T: a wrapped value would be another, valid-looking one.
template <class T>
bool IntegerIn(const nlohmann::json& v, T& out) {
    if (v.is_number_unsigned()) {
        const auto n = v.get<std::uint64_t>();
        if (!std::in_range<T>(n)) return false;
        out = static_cast<T>(n);
        return true;
    }
    if (!v.is_number_integer()) return false;
    const auto n = v.get<std::int64_t>();
    if (!std::in_range<T>(n)) return false;
    out = static_cast<T>(n);
    return true;
}

inline bool FloatsFrom(const nlohmann::json& v, float* out, size_t n, FieldResolver& r) {
    if (!v.is_array() || v.size() != n) {
        r.Error("expected an array of " + std::to_string(n) + " numbers");
        return false;
    }
    for (size_t i = 0; i < n; ++i) {
        if (!FiniteFloat(v[i], out[i])) {
            r.Error("expected a number, not " + Brief(v[i]));
            return false;
        }
    }
    return true;
}
}  // namespace Detail

template <>
struct FieldCodec<bool> {
    static bool Read(const nlohmann::json& v, bool& out, FieldResolver& r) {
        if (!v.is_boolean()) return r.Error("expected true or false"), false;
        out = v.get<bool>();
        return true;
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static bool Read(const nlohmann::json& v, T& out, FieldResolver& r) {
        // Checked against T's range: a wrapped value would be a different, valid-looking one.
        if (!Detail::IntegerIn(v, out))
            return r.Error("expected an integer from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
                           std::to_string(std::numeric_limits<T>::max()) + ", not " + Detail::Brief(v)),
                   false;
        return true;
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static bool Read(const nlohmann::json& v, T& out, FieldResolver& r) {
        float f = 0;
        if (!Detail::FiniteFloat(v, f)) return r.Error("expected a number, not " + Detail::Brief(v)), false;
        out = static_cast<T>(f);
        return true;
    }
};

template <>
struct FieldCodec<std::string> {
    static bool Read(const nlohmann::json& v, std::string& out, FieldResolver& r) {
        if (!v.is_string()) return r.Error("expected a string"), false;
        out = v.get<std::string>();
        return true;
    }
};

template <>
struct FieldCodec<Vector2> {
    static bool Read(const nlohmann::json& v, Vector2& out, FieldResolver& r) {
        float f[2];
        if (!Detail::FloatsFrom(v, f, 2, r)) return false;
        out = {f[0], f[1]};
        return true;
    }
};

template <>
struct FieldCodec<Vector3> {
    static bool Read(const nlohmann::json& v, Vector3& out, FieldResolver& r) {
        float f[3];
        if (!Detail::FloatsFrom(v, f, 3, r)) return false;
        out = {f[0], f[1], f[2]};
        return true;
    }
};

template <>
struct FieldCodec<Vector4> {
    static bool Read(const nlohmann::json& v, Vector4& out, FieldResolver& r) {
        float f[4];
        if (!Detail::FloatsFrom(v, f, 4, r)) return false;
        out = {f[0], f[1], f[2], f[3]};
        return true;
    }
};

// Three numbers are Euler degrees; four are x, y, z, w.
template <>
struct FieldCodec<Quaternion> {
    static bool Read(const nlohmann::json& v, Quaternion& out, FieldResolver& r) {
        float f[4];
        if (v.is_array() && v.size() == 3) {
            if (!Detail::FloatsFrom(v, f, 3, r)) return false;
            out = Quaternion::Euler(f[0], f[1], f[2]);
            return true;
        }
        if (!Detail::FloatsFrom(v, f, 4, r)) return false;
        out = Quaternion{f[0], f[1], f[2], f[3]}.Normalized();
        return true;
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static bool Read(const nlohmann::json& v, std::vector<T>& out, FieldResolver& r) {
        if (!v.is_array()) return r.Error("expected an array"), false;
        out.clear();
        out.resize(v.size());
        // A bad item keeps its default and the rest still load: one missing template in a
        // list leaves the others usable. Items stay in place, as deferred fix-ups hold them.
        bool ok = true;
        for (size_t i = 0; i < v.size(); ++i) ok = FieldCodec<T>::Read(v[i], out[i], r) && ok;
        return ok;
    }
};

template <class T, size_t N>
struct FieldCodec<std::array<T, N>> {
    static bool Read(const nlohmann::json& v, std::array<T, N>& out, FieldResolver& r) {
        if (!v.is_array() || v.size() > N) return r.Error("expected an array of at most " + std::to_string(N)), false;
        bool ok = true;
        for (size_t i = 0; i < v.size(); ++i) ok = FieldCodec<T>::Read(v[i], out[i], r) && ok;
        return ok;
    }
};

}  // namespace Engine
