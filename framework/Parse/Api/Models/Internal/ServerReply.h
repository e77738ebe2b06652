#pragma once
#include <optional>
#include <string>
#include <vector>

#include "framework/Parse/Api/Models/FieldInfo.h"
#include "framework/Parse/Api/Models/ValueTypes.h"

namespace Parse::Api::Models::Internal {

// The members the client itself reads from create, update, sign-up and function replies.
struct ServerReply {
    std::string ObjectId;
    std::optional<DateTime> CreatedAt;
    std::optional<DateTime> UpdatedAt;
    std::optional<std::string> SessionToken;
    // A function's "result", as text.
    std::optional<std::string> Result;

    static const std::vector<FieldInfo<ServerReply>>& Fields();
};

}  // namespace Parse::Api::Models::Internal
