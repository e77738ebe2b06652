/*
 * Login data with an id, a token and an expiry date, all optional so that an absent value differs
 * from an empty one.
 */
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "framework/Parse/Api/Models/FieldInfo.h"
#include "framework/Parse/Api/Models/ValueTypes.h"

namespace Parse::Api::Models {

struct FacebookAuthData {
    std::optional<std::string> id;
    std::optional<std::string> accessToken;
    std::optional<DateTime> expirationDate;

    static const std::vector<FieldInfo<FacebookAuthData>>& Fields();
};

}  // namespace Parse::Api::Models
