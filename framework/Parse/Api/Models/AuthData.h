#pragma once
#include <optional>
#include <vector>

#include "framework/Parse/Api/Models/AnonAuthData.h"
#include "framework/Parse/Api/Models/FacebookAuthData.h"
#include "framework/Parse/Api/Models/FieldInfo.h"
#include "framework/Parse/Api/Models/TwitterAuthData.h"

namespace Parse::Api::Models {

// Login data of outside services, only ever read from responses.
struct AuthData {
    std::optional<FacebookAuthData> facebook;
    std::optional<TwitterAuthData> twitter;
    std::optional<AnonAuthData> anonymous;

    static const std::vector<FieldInfo<AuthData>>& Fields();
};

}  // namespace Parse::Api::Models
