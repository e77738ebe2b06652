#pragma once
#include <optional>
#include <string>
#include <vector>

#include "framework/Parse/Api/Models/FieldInfo.h"

namespace Parse::Api::Models {
class ParseObject;
}

namespace Parse::Api::Models::Internal {

// {"__type":"Pointer","className":...,"objectId":...}; none gives two nulls.
struct ParsePointer {
    static constexpr const char* PARSE_TYPE = "Pointer";

    std::string Type = PARSE_TYPE;
    std::optional<std::string> ClassName;
    std::optional<std::string> ObjectId;

    ParsePointer() = default;
    // An object without id gives "objectId": null.
    explicit ParsePointer(const ParseObject* obj);

    static const std::vector<FieldInfo<ParsePointer>>& Fields();
};

}  // namespace Parse::Api::Models::Internal
