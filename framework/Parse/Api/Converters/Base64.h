#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "framework/Parse/Api/Models/ValueTypes.h"

namespace Parse::Api::Converters {

// Standard Base64 of RFC 4648 with padding.
class Base64 {
public:
    static std::string Encode(const Models::Bytes& bytes);
    // None for text that is not padded standard Base64.
    static std::optional<Models::Bytes> Decode(std::string_view text);
};

}  // namespace Parse::Api::Converters
