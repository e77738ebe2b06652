/*
 * Converts a byte array to its tagged JSON shape, with the content as Base64 text, and lists the
 * two keys of that shape.
 */
#include "framework/Parse/Api/Models/Internal/ParseBytes.h"

#include "framework/Parse/Api/Converters/Base64.h"
#include "framework/Parse/Api/Models/Fields.h"

namespace Parse::Api::Models::Internal {

ParseBytes::ParseBytes(const std::optional<Bytes>& bytes) {
    // An empty array still sets Base64; a missing one leaves it none.
    if (bytes) Base64 = Converters::Base64::Encode(*bytes);
}

const std::vector<FieldInfo<ParseBytes>>& ParseBytes::Fields() {
    static const std::vector<FieldInfo<ParseBytes>> fields{Field(&ParseBytes::Type, "Type", "__type"),
                                                           Field(&ParseBytes::Base64, "Base64", "base64")};
    return fields;
}

}  // namespace Parse::Api::Models::Internal
