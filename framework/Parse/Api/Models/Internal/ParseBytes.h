/*
 * Wire shape for binary data: the constructor encodes the bytes, and Fields() lets the writer and
 * reader handle the result as a plain record.
 */
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "framework/Parse/Api/Models/FieldInfo.h"
#include "framework/Parse/Api/Models/ValueTypes.h"

namespace Parse::Api::Models::Internal {

// {"__type":"Bytes","base64":...}; no array gives "base64": null.
struct ParseBytes {
    static constexpr const char* PARSE_TYPE = "Bytes";

    // A real member, not just the constant, because Field needs a pointer to a data member.
    std::string Type = PARSE_TYPE;
    std::optional<std::string> Base64;

    ParseBytes() = default;
    explicit ParseBytes(const std::optional<Bytes>& bytes);

    static const std::vector<FieldInfo<ParseBytes>>& Fields();
};

}  // namespace Parse::Api::Models::Internal
