/*
 * Carries the outcome of a user request: an error record, or the user with a session token.
 */
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "framework/Parse/Api/Models/ParseException.h"

namespace Parse::Api::Models {

template <class T>
struct UserResult {
    std::optional<ParseException> Exception;
    std::shared_ptr<T> User;
    std::optional<std::string> SessionToken;
};

}  // namespace Parse::Api::Models
