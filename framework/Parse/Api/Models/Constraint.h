#pragma once
#include <optional>
#include <string>
#include <vector>

#include "framework/Parse/Api/JsonNode.h"
#include "framework/Parse/Api/Models/FieldInfo.h"

namespace Parse::Api::Models {

// The operators on one key of a query's where object; members that are none are left out.
struct Constraint {
    std::optional<JsonNode> LessThan;
    std::optional<JsonNode> LessThanOrEqualTo;
    std::optional<JsonNode> GreaterThan;
    std::optional<JsonNode> GreaterThanOrEqualTo;
    std::optional<JsonNode> NotEqualTo;
    std::optional<std::vector<JsonNode>> In;
    std::optional<std::vector<JsonNode>> NotIn;
    std::optional<std::vector<JsonNode>> All;
    std::optional<bool> Exists;
    std::optional<JsonNode> Select;
    std::optional<JsonNode> DontSelect;
    std::optional<std::string> Regex;
    std::optional<std::string> RegexOptions;

    static const std::vector<FieldInfo<Constraint>>& Fields();
    // The constraint as the value of a key in a where object.
    JsonNode ToJson() const;
};

}  // namespace Parse::Api::Models
