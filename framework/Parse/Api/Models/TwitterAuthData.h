/*
 * Login data made up of an id, a screen name and two key and secret pairs, all optional text
 * mapped to JSON under the members' own names.
 */
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "framework/Parse/Api/Models/FieldInfo.h"

namespace Parse::Api::Models {

struct TwitterAuthData {
    std::optional<std::string> id;
    std::optional<std::string> screenName;
    std::optional<std::string> consumerKey;
    std::optional<std::string> consumerSecret;
    std::optional<std::string> authToken;
    std::optional<std::string> authTokenSecret;

    static const std::vector<FieldInfo<TwitterAuthData>>& Fields();
};

}  // namespace Parse::Api::Models
