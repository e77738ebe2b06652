/*
 * Finds and stores members of an object kept as a list of key-value pairs, which is searched from
 * front to back.
 */
#include "framework/Parse/Helpers/JsonValue.h"

namespace KorVane::Parse::Helpers::MiniJSON {

const JsonValue* JsonValue::Find(std::string_view key) const {
    if (!Is<Object>()) return nullptr;
    for (const auto& [k, v] : As<Object>())
        if (k == key) return &v;
    return nullptr;
}

void JsonValue::Set(Object& object, std::string key, JsonValue value) {
    for (auto& [k, v] : object)
        if (k == key) {
            // A repeated key keeps its first position and takes the latest value.
            v = std::move(value);
            return;
        }
    object.emplace_back(std::move(key), std::move(value));
}

}  // namespace KorVane::Parse::Helpers::MiniJSON
