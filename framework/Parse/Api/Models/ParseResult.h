#pragma once
#include <optional>
#include <string>

#include "framework/Parse/Api/Models/ParseException.h"

namespace Parse::Api::Models {

template <class T = void>
struct ParseResult;

// The result of one request: ParseResult<> carries the response text and the error record,
// which is none exactly when the request succeeded and its text was read.
template <>
struct ParseResult<void> {
    std::string Content;
    std::optional<ParseException> Exception;
};

// Adds the response text read as a T (none when absent or on error).
template <class T>
struct ParseResult : ParseResult<void> {
    std::optional<T> Result;
};

}  // namespace Parse::Api::Models
