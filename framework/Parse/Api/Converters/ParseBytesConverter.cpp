/*
 * Unwraps a byte array from the tagged object that carries it as Base64 text, and throws
 * JsonReadError for another kind of token, another "__type" or text that does not decode.
 */
#include "framework/Parse/Api/Converters/ParseBytesConverter.h"

#include "framework/Parse/Api/Converters/Base64.h"
#include "framework/Parse/Api/Converters/JsonReadError.h"
#include "framework/Parse/Api/Converters/ReplyJson.h"

namespace Parse::Api::Converters {

Models::Bytes ParseBytesConverter::Read(const ReplyNode& token) const {
    if (!token.is_object())
        throw JsonReadError("Unexpected token " + std::string(token.type_name()) + " when parsing bytes.");
    const auto data = token.find("base64");
    // The comparison with end() has to come before data is dereferenced, as the key may be absent.
    if (GetParseType(token) == "Bytes" && data != token.end() && data->is_string())
        if (auto bytes = Base64::Decode(data->get_ref<const std::string&>())) return *bytes;
    throw JsonReadError("Failed to parse bytes from: " + ReplyJson::Excerpt(token));
}

}  // namespace Parse::Api::Converters
