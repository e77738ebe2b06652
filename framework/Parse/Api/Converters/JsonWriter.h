/*
 * Builds JSON nodes from C++ values, choosing the form at compile time with the same type tests
 * that JsonReader uses. Lists, maps, optionals and shared pointers call ToNode again for their
 * contents, while records and stored objects let each entry of their field table write itself. An
 * unsupported type stops the build, so it cannot fail at run time for that reason.
 */
#pragma once
#include <string>
#include <type_traits>

#include "framework/Parse/Api/Converters/Base64.h"
#include "framework/Parse/Api/Converters/IsoDate.h"
#include "framework/Parse/Api/Converters/TypeTraits.h"
#include "framework/Parse/Api/JsonNode.h"
#include "framework/Parse/Api/Models/ValueTypes.h"

namespace Parse::Api::Converters {

// The default writing of plain values: records by their own JSON names, nulls written,
// dates as ISO text and byte arrays as Base64 text.
class JsonWriter {
public:
    template <class T>
    static JsonNode ToNode(const T& value) {
        if constexpr (std::is_same_v<T, JsonNode>) {
            return value;
        } else if constexpr (std::is_same_v<T, Models::DateTime>) {
            return IsoDate::Format(value);
        } else if constexpr (std::is_same_v<T, Models::Bytes>) {
            // Gives bare text, a different form from the tagged object that ParseBytesConverter
            // reads.
            return Base64::Encode(value);
        } else if constexpr (IsOptional<T>::value) {
            // An empty optional becomes an explicit null, so its key in a map or its place in a
            // list is kept.
            return value ? ToNode(*value) : JsonNode(nullptr);
        } else if constexpr (IsSharedPtr<T>::value) {
            return value ? ToNode(*value) : JsonNode(nullptr);
        } else if constexpr (IsVector<T>::value) {
            JsonNode array = JsonNode::array();
            for (const auto& item : value) array.push_back(ToNode(item));
            return array;
        } else if constexpr (IsStringMap<T>::value) {
            JsonNode object = JsonNode::object();
            for (const auto& [k, v] : value) object[k] = ToNode(v);
            return object;
        } else if constexpr (StoredObject<T>) {
            // A stored object nested in a plain value: its properties as a body writes them.
            JsonNode object = JsonNode::object();
            // Write may return no node, and then the key is left out altogether, which is not the
            // same as writing null.
            for (const auto& property : value.Properties())
                if (auto node = property.Write(value)) object[property.Key()] = std::move(*node);
            return object;
        } else if constexpr (Record<T>) {
            JsonNode object = JsonNode::object();
            for (const auto& field : T::Fields())
                if (auto node = field.Write(value)) object[field.Key()] = std::move(*node);
            return object;
        } else {
            // Numbers, booleans and types convertible to std::string end here. An enum class is
            // neither, so it needs a conversion before it can be written.
            static_assert(std::is_arithmetic_v<T> || std::is_convertible_v<T, std::string>,
                          "no JSON form for this type");
            return JsonNode(value);
        }
    }
};

}  // namespace Parse::Api::Converters
