/*
 * Fills C++ values from a parsed reply, choosing a branch at compile time by the type of the
 * target. Lists, maps, optionals and shared pointers call Read again for their contents, and
 * records pass each matching member to its field entry, so one call can fill a whole tree. JSON
 * null empties strings, lists, maps, optionals and shared pointers, but is refused for numbers,
 * booleans and records. A throw in the middle of a record or list leaves the target partly filled,
 * so callers should not use it after a failure.
 */
#pragma once
#include <cctype>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/Parse/Api/Converters/JsonReadError.h"
#include "framework/Parse/Api/Converters/ParseBytesConverter.h"
#include "framework/Parse/Api/Converters/ParseDateConverter.h"
#include "framework/Parse/Api/Converters/ReplyJson.h"
#include "framework/Parse/Api/Converters/TypeTraits.h"
#include "framework/Parse/Api/JsonNode.h"
#include "framework/Parse/Api/Models/ValueTypes.h"

namespace Parse::Api::Converters {

// Reads reply JSON into records: keys match member JSON names (else member names)
// without regard to letter case, unknown keys are ignored, missing keys keep defaults.
// Dates and byte arrays go through the two reading rules. Failures raise JsonReadError, whose
// message quotes a short excerpt of the offending value. Reads plain data only, so it may run
// off the main thread.
class JsonReader {
public:
    // The order of the branches matters. bool has to come before the integers, because
    // std::is_integral_v holds for it too, and StoredObject comes before Record, so a type that
    // meets both is read through Properties().
    template <class T>
    static void Read(const ReplyNode& node, T& out) {
        if constexpr (std::is_same_v<T, ReplyNode>) {
            out = node;
        } else if constexpr (std::is_same_v<T, JsonNode>) {
            out = ReplyJson::ToOrdered(node);
        } else if constexpr (std::is_same_v<T, Models::DateTime>) {
            out = ParseDateConverter{}.Read(node);
        } else if constexpr (std::is_same_v<T, Models::Bytes>) {
            out = ParseBytesConverter{}.Read(node);
        } else if constexpr (std::is_same_v<T, bool>) {
            if (!node.is_boolean()) Fail(node, "boolean");
            out = node.get<bool>();
        } else if constexpr (std::is_integral_v<T>) {
            out = ReadInteger<T>(node);
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!node.is_number()) Fail(node, "number");
            out = node.get<T>();
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (node.is_null())
                out.clear();
            else if (node.is_string())
                out = node.get<std::string>();
            else if (node.is_primitive())
                out = node.dump();  // a number or boolean read as text
            else
                Fail(node, "string");
        } else if constexpr (IsOptional<T>::value) {
            if (node.is_null()) {
                out.reset();
            } else {
                // Reading into a local first keeps the former content of out if the inner read
                // throws.
                typename IsOptional<T>::Inner value{};
                Read(node, value);
                out = std::move(value);
            }
        } else if constexpr (IsSharedPtr<T>::value) {
            if (node.is_null()) {
                out.reset();
            } else {
                // A new object is made for each non-null value, so other holders of the old
                // pointer do not see their object change.
                auto value = std::make_shared<typename IsSharedPtr<T>::Inner>();
                Read(node, *value);
                out = std::move(value);
            }
        } else if constexpr (IsVector<T>::value) {
            // Clearing first makes a second read replace the list instead of extending it, and
            // lets null give an empty list.
            out.clear();
            if (node.is_null()) return;
            if (!node.is_array()) Fail(node, "array");
            for (const auto& item : node) {
                typename IsVector<T>::Inner value{};
                Read(item, value);
                out.push_back(std::move(value));
            }
        } else if constexpr (IsStringMap<T>::value) {
            out.clear();
            if (node.is_null()) return;
            if (!node.is_object()) Fail(node, "object");
            // out[k] creates the entry before its value is read, so a throw leaves that key behind
            // with an unfinished value.
            for (const auto& [k, v] : node.items()) Read(v, out[k]);
        } else if constexpr (StoredObject<T>) {
            ReadFields(node, out, out.Properties());
        } else if constexpr (Record<T>) {
            ReadFields(node, out, T::Fields());
        } else {
            // The condition is false for every complete type but depends on T, so it stops the
            // build only when a type reaches this branch.
            static_assert(sizeof(T) == 0, "no JSON reading for this type");
        }
    }

    // The casts to unsigned char are needed because std::tolower is undefined for negative values
    // other than EOF, which a plain char can hold.
    static bool SameKey(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
                return false;
        return true;
    }

private:
    // Being marked noreturn lets ReadInteger end with a call to it and no return value.
    [[noreturn]] static void Fail(const ReplyNode& node, const char* expected) {
        throw JsonReadError("Unexpected " + std::string(node.type_name()) + " where " + expected +
                            " was expected: " + ReplyJson::Excerpt(node));
    }

    // Accepts only numbers that T can hold exactly. For a 32-bit int, 3.0 gives 3, while 3.5,
    // 3000000000 and the text "3" throw.
    template <class T>
    static T ReadInteger(const ReplyNode& node) {
        if (node.is_number_integer()) {
            // The parser stores whole numbers without a minus sign as unsigned, and
            // is_number_integer holds for both kinds. Asking for unsigned first keeps values above
            // the int64_t maximum from being read as negative.
            if (node.is_number_unsigned()) {
                const auto u = node.get<std::uint64_t>();
                if (u <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return static_cast<T>(u);
            } else {
                const auto i = node.get<std::int64_t>();
                // For an unsigned T the sign is tested before the cast: as uint64_t, -1 would
                // become the largest value and pass the upper bound.
                if constexpr (std::is_signed_v<T>) {
                    if (i >= std::numeric_limits<T>::min() && i <= std::numeric_limits<T>::max())
                        return static_cast<T>(i);
                } else if (i >= 0 && static_cast<std::uint64_t>(i) <= std::numeric_limits<T>::max()) {
                    return static_cast<T>(i);
                }
            }
            throw JsonReadError("Value was either too large or too small: " + node.dump());
        }
        if (node.is_number_float()) {
            const double d = node.get<double>();
            // Compared in long double, which holds every 64-bit integer exactly.
            const auto wide = static_cast<long double>(d);
            // The range has to be checked before the cast, since converting a double that T cannot
            // hold is undefined.
            if (std::trunc(d) == d && wide >= static_cast<long double>(std::numeric_limits<T>::min()) &&
                wide <= static_cast<long double>(std::numeric_limits<T>::max()))
                return static_cast<T>(d);
            throw JsonReadError("Input is not a valid integer: " + node.dump());
        }
        Fail(node, "integer");
    }

    template <class Owner, class Fields>
    static void ReadFields(const ReplyNode& node, Owner& out, const Fields& fields) {
        if (!node.is_object()) Fail(node, "object");
        // Each reply key fills the first field that matches, and the break leaves later fields
        // with an equal key alone. If two reply keys differ only in letter case, both are read
        // into the same field, one after the other.
        for (const auto& [key, value] : node.items())
            for (const auto& field : fields)
                if (SameKey(field.Key(), key)) {
                    field.Read(out, value);
                    break;
                }
    }
};

}  // namespace Parse::Api::Converters
