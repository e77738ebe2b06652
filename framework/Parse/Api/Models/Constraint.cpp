/*
 * Maps the query operators to their "$" keys and turns a constraint into JSON. ToJson hands the
 * record to the writer, and the table decides which keys appear.
 */
#include "framework/Parse/Api/Models/Constraint.h"

#include "framework/Parse/Api/Models/Fields.h"

namespace Parse::Api::Models {

const std::vector<FieldInfo<Constraint>>& Constraint::Fields() {
    // Omit makes Field's Write return none for an unset member, so an unused operator adds no key.
    // The test is whether the optional holds something: NotEqualTo holding a JSON null is still
    // written as "$ne", and Exists holding false as "$exists".
    constexpr auto omit = WhenNone::Omit;
    static const std::vector<FieldInfo<Constraint>> fields{
        Field(&Constraint::LessThan, "LessThan", "$lt", omit),
        Field(&Constraint::LessThanOrEqualTo, "LessThanOrEqualTo", "$lte", omit),
        Field(&Constraint::GreaterThan, "GreaterThan", "$gt", omit),
        Field(&Constraint::GreaterThanOrEqualTo, "GreaterThanOrEqualTo", "$gte", omit),
        Field(&Constraint::NotEqualTo, "NotEqualTo", "$ne", omit),
        Field(&Constraint::In, "In", "$in", omit),
        Field(&Constraint::NotIn, "NotIn", "$nin", omit),
        Field(&Constraint::All, "All", "$all", omit),
        Field(&Constraint::Exists, "Exists", "$exists", omit),
        Field(&Constraint::Select, "Select", "$select", omit),
        Field(&Constraint::DontSelect, "DontSelect", "$dontSelect", omit),
        Field(&Constraint::Regex, "Regex", "$regex", omit),
        Field(&Constraint::RegexOptions, "RegexOptions", "$options", omit)};
    return fields;
}

JsonNode Constraint::ToJson() const { return Converters::JsonWriter::ToNode(*this); }

}  // namespace Parse::Api::Models
