#pragma once
#include <functional>
#include <optional>
#include <string>

#include "framework/Parse/Api/JsonNode.h"

namespace Parse::Api::Models {

// One member of a record as the JSON reader and writer see it. Record types list theirs in
// declaration order; stored-object types put their own before their base's.
template <class Owner>
struct FieldInfo {
    std::string Name;
    std::string JsonName;
    bool IgnoreForSerialization = false;
    // Declared type is a stored object (pointer member).
    bool IsPointer = false;
    // Written value, or none to leave the key out.
    std::function<std::optional<JsonNode>(const Owner&)> Write;
    std::function<void(Owner&, const ReplyNode&)> Read;

    const std::string& Key() const { return JsonName.empty() ? Name : JsonName; }
};

}  // namespace Parse::Api::Models
