#pragma once
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace KorVane::Parse::Helpers::MiniJSON {

// A plain JSON-like value: none, boolean, number, text, list or ordered map. Besides what the
// reader produces it holds the kinds the writer accepts (single characters, unsigned and
// 32-bit floating point numbers).
class JsonValue {
public:
    using Array = std::vector<JsonValue>;
    // Insertion order; see Set for repeated keys.
    using Object = std::vector<std::pair<std::string, JsonValue>>;
    using Storage = std::variant<std::monostate, bool, char32_t, std::int64_t, std::uint64_t, float, double,
                                 std::string, Array, Object>;

    JsonValue() = default;
    JsonValue(std::nullptr_t) {}
    JsonValue(bool b) : data_(b) {}
    JsonValue(char32_t c) : data_(c) {}
    template <std::signed_integral I>
        requires(!std::same_as<I, bool> && !std::same_as<I, char>)
    JsonValue(I i) : data_(static_cast<std::int64_t>(i)) {}
    template <std::unsigned_integral U>
        requires(!std::same_as<U, bool> && !std::same_as<U, char32_t>)
    JsonValue(U u) : data_(static_cast<std::uint64_t>(u)) {}
    JsonValue(float f) : data_(f) {}
    JsonValue(double d) : data_(d) {}
    JsonValue(const char* s) : data_(std::string(s)) {}
    JsonValue(std::string s) : data_(std::move(s)) {}
    JsonValue(std::string_view s) : data_(std::string(s)) {}
    JsonValue(Array a) : data_(std::move(a)) {}
    JsonValue(Object o) : data_(std::move(o)) {}

    const Storage& Data() const { return data_; }
    bool IsNone() const { return std::holds_alternative<std::monostate>(data_); }
    template <class T>
    bool Is() const {
        return std::holds_alternative<T>(data_);
    }
    template <class T>
    const T& As() const {
        return std::get<T>(data_);
    }
    template <class T>
    T& As() {
        return std::get<T>(data_);
    }

    // Member of an object; null when this is not an object or the key is absent.
    const JsonValue* Find(std::string_view key) const;
    // A key met again keeps its first position and takes the new value.
    static void Set(Object& object, std::string key, JsonValue value);

    bool operator==(const JsonValue& other) const = default;

private:
    Storage data_;
};

}  // namespace KorVane::Parse::Helpers::MiniJSON
