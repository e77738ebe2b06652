#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "framework/Parse/Api/Models/ValueTypes.h"

namespace Parse::Api::Converters {

// ISO 8601 text of dates, independent of locale and time zone.
class IsoDate {
public:
    // "yyyy-MM-ddTHH:mm:ss.fffZ", always 24 characters for years 0 to 9999.
    static std::string Format(Models::DateTime date);
    // Date, optionally time with fraction, optionally "Z" or an offset (+hh:mm, +hhmm, +hh);
    // without a zone the time is taken as UTC. None for anything else.
    static std::optional<Models::DateTime> Parse(std::string_view text);
};

}  // namespace Parse::Api::Converters
