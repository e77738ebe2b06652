#pragma once
#include <optional>
#include <string>

#include "framework/Parse/Api/Models/AuthData.h"
#include "framework/Parse/Api/Models/ParseObject.h"

namespace Parse::Api::Models {

// The server's user class: pointer class "_User", request paths "users" and "users/{0}".
class ParseUser : public ParseObject {
public:
    std::optional<std::string> Username;
    std::optional<std::string> Password;
    std::optional<std::string> Email;
    std::optional<bool> EmailVerified;         // read only
    std::optional<Models::AuthData> AuthData;  // read only

    std::string_view TypeName() const override { return "ParseUser"; }
    std::string_view ClassName() const final { return "_User"; }
    const std::vector<FieldInfo<ParseObject>>& Properties() const override;
    static const std::vector<FieldInfo<ParseObject>>& UserProperties();
};

}  // namespace Parse::Api::Models
