#pragma once
#include "framework/Parse/Api/Converters/ParseJsonConverter.h"
#include "framework/Parse/Api/Models/ValueTypes.h"

namespace Parse::Api::Converters {

// Dates arrive as ISO 8601 text ("createdAt", "updatedAt") or as {"__type":"Date","iso":...}.
class ParseDateConverter : public ParseJsonConverter<Models::DateTime> {
public:
    Models::DateTime Read(const ReplyNode& token) const override;
    bool CanConvert(std::type_index type) const override;
};

}  // namespace Parse::Api::Converters
