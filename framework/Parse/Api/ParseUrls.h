#pragma once
#include <string>
#include <string_view>

namespace Parse::Api {

// Resource patterns relative to the base URL; "{0}" and "{1}" are filled in order with
// percent-encoded path segments (see Format).
struct ParseUrls {
    static constexpr const char* CLASS = "classes/{0}";
    static constexpr const char* CLASS_OBJECT = "classes/{0}/{1}";
    static constexpr const char* USER = "users";
    static constexpr const char* USER_OBJECT = "users/{0}";
    static constexpr const char* LOGIN = "login";
    static constexpr const char* PASSWORD_RESET = "requestPasswordReset";
    static constexpr const char* ROLE = "roles";
    static constexpr const char* ROLE_OBJECT = "roles/{0}";
    static constexpr const char* FILE = "files/{FileName}";
    static constexpr const char* APP_OPENED = "events/AppOpened";
    static constexpr const char* PUSH = "push";
    static constexpr const char* INSTALLATION = "installations";
    static constexpr const char* INSTALLATION_OBJECT = "installations/{0}";
    static constexpr const char* FUNCTION = "functions/{0}";

    // Fills the placeholders; each argument is percent-encoded (a "." or ".." argument
    // included), so a class name, object id or function name can never add or climb path
    // segments or add a query.
    static std::string Format(std::string_view pattern, std::string_view arg0, std::string_view arg1 = {});
};

}  // namespace Parse::Api
