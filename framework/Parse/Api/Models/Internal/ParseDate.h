/*
 * Wire shape for dates: the constructor formats the value once, and the record then holds text,
 * not a DateTime.
 */
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "framework/Parse/Api/Models/FieldInfo.h"
#include "framework/Parse/Api/Models/ValueTypes.h"

namespace Parse::Api::Models::Internal {

// {"__type":"Date","iso":"yyyy-MM-ddTHH:mm:ss.fffZ"}; no date gives "iso": null.
struct ParseDate {
    static constexpr const char* PARSE_TYPE = "Date";
    static constexpr const char* DATE_FMT = "yyyy-MM-ddTHH:mm:ss.fffZ";

    std::string Type = PARSE_TYPE;
    std::optional<std::string> Iso;

    ParseDate() = default;
    // Takes an optional so that a plain DateTime, as BodyShaper passes, and a possibly missing one
    // share this constructor.
    explicit ParseDate(std::optional<DateTime> date);

    static const std::vector<FieldInfo<ParseDate>>& Fields();
};

}  // namespace Parse::Api::Models::Internal
