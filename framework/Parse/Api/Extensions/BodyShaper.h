#pragma once
#include <optional>
#include <type_traits>

#include "framework/Parse/Api/Converters/JsonWriter.h"
#include "framework/Parse/Api/Converters/TypeTraits.h"
#include "framework/Parse/Api/JsonNode.h"
#include "framework/Parse/Api/Models/Internal/ParseBytes.h"
#include "framework/Parse/Api/Models/Internal/ParseDate.h"
#include "framework/Parse/Api/Models/Internal/ParsePointer.h"
#include "framework/Parse/Api/Models/ValueTypes.h"

namespace Parse::Api::Extensions {

// How one property value of a stored object goes into a request body, by its declared type.
class BodyShaper {
public:
    // None leaves the key out of the body.
    template <class M>
    static std::optional<JsonNode> Shape(const M& value) {
        using namespace Converters;
        if constexpr (std::is_same_v<M, Models::DateTime>) {
            return JsonWriter::ToNode(Models::Internal::ParseDate(value));
        } else if constexpr (std::is_same_v<M, Models::Bytes>) {
            return JsonWriter::ToNode(Models::Internal::ParseBytes(value));
        } else if constexpr (std::is_same_v<M, std::optional<Models::Bytes>>) {
            return JsonWriter::ToNode(Models::Internal::ParseBytes(value));
        } else if constexpr (IsStoredObjectRef<M>::value) {
            if (!value) return JsonNode(nullptr);
            return JsonWriter::ToNode(Models::Internal::ParsePointer(value.get()));
        } else if constexpr (IsStoredObjectList<M>::value) {
            if constexpr (IsOptional<M>::value) {
                if (!value) return JsonNode(nullptr);  // a missing list is written, a present one is not
            }
            return std::nullopt;
        } else {
            return JsonWriter::ToNode(value);
        }
    }
};

}  // namespace Parse::Api::Extensions
