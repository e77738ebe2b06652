#include "engine/core/BoundedJson.h"

namespace Engine {

namespace {
// The parser leaves a dropped container as a discarded value under its key; take those out.
// Depth is bounded by now, so recursion is safe.
void EraseDropped(nlohmann::json& value) {
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end();) {
            if (it->is_discarded()) {
                it = value.erase(it);
            } else {
                EraseDropped(*it);
                ++it;
            }
        }
    } else if (value.is_array()) {
        for (auto& item : value) EraseDropped(item);
    }
}
}  // namespace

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
    if (result.tooDeep && result.Valid()) EraseDropped(result.value);
    return result;
}

}  // namespace Engine
