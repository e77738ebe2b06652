/*
 * Converts a date to its tagged JSON shape by formatting it as text, and lists the two keys of
 * that shape.
 */
#include "framework/Parse/Api/Models/Internal/ParseDate.h"

#include "framework/Parse/Api/Converters/IsoDate.h"
#include "framework/Parse/Api/Models/Fields.h"

namespace Parse::Api::Models::Internal {

ParseDate::ParseDate(std::optional<DateTime> date) {
    // Without a date Iso stays none, while Type still holds "Date".
    if (date) Iso = Converters::IsoDate::Format(*date);
}

const std::vector<FieldInfo<ParseDate>>& ParseDate::Fields() {
    static const std::vector<FieldInfo<ParseDate>> fields{Field(&ParseDate::Type, "Type", "__type"),
                                                          Field(&ParseDate::Iso, "Iso", "iso")};
    return fields;
}

}  // namespace Parse::Api::Models::Internal
