#pragma once
#include <stdexcept>
#include <string>

namespace Parse::Api {

// A required argument was none or empty; the only errors the client throws, besides
// std::invalid_argument for other wrong arguments.
class ArgumentNullError : public std::invalid_argument {
public:
    explicit ArgumentNullError(const std::string& paramName)
        : std::invalid_argument("Value cannot be null. (Parameter '" + paramName + "')"), paramName_(paramName) {}
    const std::string& ParamName() const { return paramName_; }

private:
    std::string paramName_;
};

}  // namespace Parse::Api
