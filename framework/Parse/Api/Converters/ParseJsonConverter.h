#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>

#include "framework/Parse/Api/JsonNode.h"

namespace Parse::Api::Converters {

// Base of the client's reading rules for the protocol's value shapes. They are installed for
// reading only; request bodies never pass through them.
template <class T>
class ParseJsonConverter {
public:
    virtual ~ParseJsonConverter() = default;
    virtual void Write(JsonNode& /*writer*/, const T& /*value*/) const {
        throw std::logic_error("ParseJsonConverter::Write is not implemented");
    }
    virtual T Read(const ReplyNode& token) const = 0;
    virtual bool CanConvert(std::type_index type) const { return type == typeid(T); }

    // The object's "__type" member as text, or none.
    static std::optional<std::string> GetParseType(const ReplyNode& token) {
        if (!token.is_object()) return std::nullopt;
        const auto it = token.find("__type");
        if (it == token.end() || !it->is_string()) return std::nullopt;
        return it->template get<std::string>();
    }
};

}  // namespace Parse::Api::Converters
