#pragma once
// Enum fields in content: a declared value by name ("SpacingDistance") or by number (1); any
// other value is refused, so code switching over a field only ever meets declared values.
// The names come from the compiler's own spelling of a constant template argument, so enums
// need no table of names. An enum whose values combine as bits declares, beside it,
//   constexpr bool EnumIsFlags(MyEnum) { return true; }
// and then takes any combination of its declared bits (a number, a name, or a list of names).
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/FieldCodec.h"

namespace Engine {

namespace Detail {
template <auto V>
constexpr std::string_view EnumSpelling() {
    return __PRETTY_FUNCTION__;
}

// The enumerator's bare name, or empty when V is not a declared enumerator (the compiler
// then spells it as a cast, "(Kind)5").
template <auto V>
constexpr std::string_view EnumValueName() {
    std::string_view s = EnumSpelling<V>();
    const size_t at = s.find("V = ");
    if (at == std::string_view::npos) return {};
    s.remove_prefix(at + 4);
    s = s.substr(0, s.find_first_of(";]"));
    if (s.empty() || s[0] == '(' || s[0] == '-' || (s[0] >= '0' && s[0] <= '9')) return {};
    if (const size_t colon = s.rfind("::"); colon != std::string_view::npos) s.remove_prefix(colon + 2);
    return s;
}

template <class E>
struct EnumEntry {
    std::string_view name;
    E value{};
};

template <class E>
constexpr bool IsFlagEnum() {
    if constexpr (requires { EnumIsFlags(E{}); })
        return EnumIsFlags(E{});
    else
        return false;
}

// The values probed for names: a small range around zero for plain enums, every bit for flags.
template <class E>
constexpr long long ENUM_PROBE_FIRST = std::is_signed_v<std::underlying_type_t<E>> ? -16 : 0;
constexpr long long ENUM_PROBE_COUNT = 272;

template <class E>
constexpr long long EnumProbeValue(size_t i) {
    using U = std::underlying_type_t<E>;
    if constexpr (IsFlagEnum<E>()) {
        return i == 0 ? 0 : static_cast<long long>(static_cast<std::make_unsigned_t<U>>(1) << (i - 1));
    } else {
        return ENUM_PROBE_FIRST<E> + static_cast<long long>(i);
    }
}

template <class E>
constexpr size_t EnumProbeSize() {
    using U = std::underlying_type_t<E>;
    if constexpr (IsFlagEnum<E>())
        return static_cast<size_t>(std::numeric_limits<std::make_unsigned_t<U>>::digits) + 1;
    else
        return std::min<long long>(ENUM_PROBE_COUNT,
                                   static_cast<long long>(std::numeric_limits<U>::max()) - ENUM_PROBE_FIRST<E> + 1);
}

template <class E, size_t... I>
constexpr auto EnumProbeNames(std::index_sequence<I...>) {
    return std::array<EnumEntry<E>, sizeof...(I)>{
        EnumEntry<E>{EnumValueName<static_cast<E>(EnumProbeValue<E>(I))>(), static_cast<E>(EnumProbeValue<E>(I))}...};
}

template <class E>
constexpr auto EnumDeclared() {
    constexpr auto probed = EnumProbeNames<E>(std::make_index_sequence<EnumProbeSize<E>()>{});
    constexpr size_t count = [&] {
        size_t n = 0;
        for (const auto& e : probed) n += e.name.empty() ? 0 : 1;
        return n;
    }();
    static_assert(count > 0, "an enum field needs declared values in the probed range");
    std::array<EnumEntry<E>, count> out{};
    size_t n = 0;
    for (const auto& e : probed)
        if (!e.name.empty()) out[n++] = e;
    return out;
}
}  // namespace Detail

// The declared values of an enum with their names, in increasing order.
template <class E>
inline constexpr auto ENUM_ENTRIES = Detail::EnumDeclared<E>();

template <class E>
constexpr std::string_view EnumName(E value) {
    for (const auto& e : ENUM_ENTRIES<E>)
        if (e.value == value) return e.name;
    return {};
}

template <class E>
constexpr bool IsDeclared(E value) {
    using U = std::underlying_type_t<E>;
    if constexpr (Detail::IsFlagEnum<E>()) {
        U all = 0;
        for (const auto& e : ENUM_ENTRIES<E>) all = static_cast<U>(all | static_cast<U>(e.value));
        return (static_cast<U>(value) & static_cast<U>(~all)) == 0;
    } else {
        return !EnumName(value).empty();
    }
}

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    using U = std::underlying_type_t<T>;

    static std::string Choices() {
        std::string list;
        for (const auto& e : ENUM_ENTRIES<T>)
            list += (list.empty() ? "" : ", ") + std::string(e.name) + " (" +
                    std::to_string(static_cast<long long>(e.value)) + ")";
        return list;
    }

    static bool ByName(const std::string& name, U& out) {
        for (const auto& e : ENUM_ENTRIES<T>)
            if (e.name == name) return out = static_cast<U>(e.value), true;
        return false;
    }

    static bool Read(const nlohmann::json& v, T& out, FieldResolver& r) {
        U value = 0;
        bool ok = false;
        if (v.is_number_integer()) {
            ok = Detail::IntegerIn(v, value) && IsDeclared(static_cast<T>(value));
        } else if (v.is_string()) {
            ok = ByName(v.get<std::string>(), value);
        } else if (Detail::IsFlagEnum<T>() && v.is_array()) {
            ok = true;
            for (const auto& item : v) {
                U bit = 0;
                if (!item.is_string() || !ByName(item.get<std::string>(), bit)) {
                    ok = false;
                    break;
                }
                value = static_cast<U>(value | bit);
            }
        }
        if (!ok) {
            r.Error(std::string("expected ") + (Detail::IsFlagEnum<T>() ? "a combination of " : "one of ") + Choices() +
                    ", not " + Detail::Brief(v));
            return false;
        }
        out = static_cast<T>(value);
        return true;
    }
};

}  // namespace Engine
