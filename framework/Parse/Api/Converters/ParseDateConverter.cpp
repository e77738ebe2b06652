/*
 * Reads a date from plain text or from a tagged object, handing the text to IsoDate::Parse in both
 * cases, and throws JsonReadError for everything else, null included.
 */
#include "framework/Parse/Api/Converters/ParseDateConverter.h"

#include <optional>

#include "framework/Parse/Api/Converters/IsoDate.h"
#include "framework/Parse/Api/Converters/JsonReadError.h"
#include "framework/Parse/Api/Converters/ReplyJson.h"

namespace Parse::Api::Converters {

Models::DateTime ParseDateConverter::Read(const ReplyNode& token) const {
    if (token.is_string()) {
        if (auto date = IsoDate::Parse(token.get_ref<const std::string&>())) return *date;
        throw JsonReadError("Could not convert string to DateTime: " + ReplyJson::Excerpt(token));
    }
    if (token.is_object()) {
        const auto iso = token.find("iso");
        // Tag and text must both fit: {"iso":"2024-01-01"} without a "__type" of "Date" is
        // refused.
        if (GetParseType(token) == "Date" && iso != token.end() && iso->is_string())
            if (auto date = IsoDate::Parse(iso->get_ref<const std::string&>())) return *date;
        throw JsonReadError("Failed to parse date from: " + ReplyJson::Excerpt(token));
    }
    throw JsonReadError("Unexpected token " + std::string(token.type_name()) + " when parsing date.");
}

// Widens the base rule, which takes only the exact type, to optional dates. Read still returns a
// plain date.
bool ParseDateConverter::CanConvert(std::type_index type) const {
    return type == typeid(Models::DateTime) || type == typeid(std::optional<Models::DateTime>);
}

}  // namespace Parse::Api::Converters
