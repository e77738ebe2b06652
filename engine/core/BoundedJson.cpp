#include "engine/core/BoundedJson.h"

namespace Engine {

BoundedJson::Result BoundedJson::Parse(std::string_view text, int maxDepth) {
    using Event = nlohmann::json::parse_event_t;
    Result result;
    // The parser itself keeps its own stack on the heap; only the values it keeps are bounded.
    result.value = nlohmann::json::parse(
        text,
        [&](int depth, Event event, nlohmann::json&) {
            if ((event == Event::object_start || event == Event::array_start) && depth > maxDepth) {
                result.tooDeep = true;
                return false;
            }
            return true;
        },
        false);
    return result;
}

}  // namespace Engine
