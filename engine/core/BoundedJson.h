#pragma once
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine {

// JSON read from files that may be damaged or hostile. The nesting depth is bounded while
// parsing: a value nested a hundred thousand levels deep would otherwise exhaust the stack
// when it is copied, written out or walked.
class BoundedJson {
public:
    struct Result {
        nlohmann::json value;  // discarded when the text is not valid JSON
        bool tooDeep = false;  // containers that began deeper than the bound were dropped
        bool Valid() const { return !value.is_discarded(); }
    };
    // Containers that begin at a depth above `maxDepth` (the top level is depth 0) are
    // dropped, together with their key in an enclosing object.
    static Result Parse(std::string_view text, int maxDepth);
};

}  // namespace Engine
