#pragma once
#include <string>
#include <vector>

#include "framework/Parse/Api/Models/FieldInfo.h"

namespace Parse::Api::Models {

// The error record of a failed request; a plain value, never thrown.
struct ParseException {
    // The server's error code; 0 when unknown.
    int Code = 0;
    std::string Error;
    // HTTP status of the failed response (set by the client, not read).
    long StatusCode = 0;

    static const std::vector<FieldInfo<ParseException>>& Fields();
};

}  // namespace Parse::Api::Models
