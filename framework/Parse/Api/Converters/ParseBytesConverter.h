/*
 * Declares the rule by which JsonReader reads byte arrays; Write and CanConvert stay as the base
 * class defines them.
 */
#pragma once
#include "framework/Parse/Api/Converters/ParseJsonConverter.h"
#include "framework/Parse/Api/Models/ValueTypes.h"

namespace Parse::Api::Converters {

// Byte arrays arrive as {"__type":"Bytes","base64":...}.
class ParseBytesConverter : public ParseJsonConverter<Models::Bytes> {
public:
    Models::Bytes Read(const ReplyNode& token) const override;
};

}  // namespace Parse::Api::Converters
