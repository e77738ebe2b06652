/*
 * Maps the error record to its JSON keys. StatusCode is not in the table, so reading a reply's
 * text does not set it.
 */
#include "framework/Parse/Api/Models/ParseException.h"

#include "framework/Parse/Api/Models/Fields.h"

namespace Parse::Api::Models {

const std::vector<FieldInfo<ParseException>>& ParseException::Fields() {
    static const std::vector<FieldInfo<ParseException>> fields{Field(&ParseException::Code, "Code", "code"),
                                                               Field(&ParseException::Error, "Error", "error")};
    return fields;
}

}  // namespace Parse::Api::Models
