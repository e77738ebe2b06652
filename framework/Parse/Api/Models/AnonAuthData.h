/*
 * Login data with a single optional id, mapped to JSON through the table from Fields().
 */
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "framework/Parse/Api/Models/FieldInfo.h"

namespace Parse::Api::Models {

struct AnonAuthData {
    std::optional<std::string> id;

    static const std::vector<FieldInfo<AnonAuthData>>& Fields();
};

}  // namespace Parse::Api::Models
