#pragma once
#include <stdexcept>
#include <string>

namespace Parse::Api::Converters {

// Raised by the typed reader; the client turns it into an error record, it never reaches callers.
class JsonReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Parse::Api::Converters
