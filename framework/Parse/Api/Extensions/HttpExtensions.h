#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/HttpRequest.h"
#include "framework/Parse/Api/JsonNode.h"

namespace Parse::Api::Models {
class ParseObject;
}

namespace Parse::Api::Extensions {

class HttpExtensions {
public:
    // Completes a request: a body (when given) as compact UTF-8 JSON, and the header
    // "Content-Type: application/json" on every method.
    static void AddBody(Engine::HttpRequest& request, const std::optional<JsonNode>& body);
    // The body of a stored object, then AddBody.
    static void AddParseBody(Engine::HttpRequest& request, const Models::ParseObject& obj);
    // The body object of a stored object: its properties, own type first, by JSON name;
    // marked properties and lists of stored objects left out.
    static JsonNode BuildParseBody(const Models::ParseObject& obj);
    // Sets one entry of a header collection, replacing an existing one.
    static void Add(std::vector<std::pair<std::string, std::string>>& headers, const std::string& key,
                    const std::string& value);
    // Compact JSON text; invalid UTF-8 in texts is replaced, never thrown.
    static std::string Dump(const JsonNode& node);
};

}  // namespace Parse::Api::Extensions
