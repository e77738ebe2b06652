/*
 * Wire shape for a relation, which names a class and no single record, so unlike ParsePointer it
 * has no id member.
 */
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "framework/Parse/Api/Models/FieldInfo.h"

namespace Parse::Api::Models {
class ParseObject;
}

namespace Parse::Api::Models::Internal {

// {"__type":"Relation","className":...}.
struct ParseRelation {
    static constexpr const char* PARSE_TYPE = "Relation";

    std::string Type = PARSE_TYPE;
    std::optional<std::string> ClassName;

    ParseRelation() = default;
    // Reads obj during construction and keeps no pointer to it, so obj may go away afterwards.
    explicit ParseRelation(const ParseObject* obj);

    static const std::vector<FieldInfo<ParseRelation>>& Fields();
};

}  // namespace Parse::Api::Models::Internal
