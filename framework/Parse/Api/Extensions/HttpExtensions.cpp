/*
 * Turns a stored object into the JSON body of a request. AddParseBody has BuildParseBody walk the
 * object's property table, then AddBody puts the text from Dump into the request.
 */
#include "framework/Parse/Api/Extensions/HttpExtensions.h"

#include "framework/Parse/Api/Models/ParseObject.h"

namespace Parse::Api::Extensions {

std::string HttpExtensions::Dump(const JsonNode& node) {
    return node.dump(-1, ' ', false, JsonNode::error_handler_t::replace);
}

void HttpExtensions::AddBody(Engine::HttpRequest& request, const std::optional<JsonNode>& body) {
    // Without a body the request's Body stays as it was, while the header below is set either way.
    if (body) request.Body = Dump(*body);
    request.SetHeader("Content-Type", "application/json");
}

JsonNode HttpExtensions::BuildParseBody(const Models::ParseObject& obj) {
    JsonNode body = JsonNode::object();
    for (const auto& property : obj.Properties()) {
        if (property.IgnoreForSerialization) continue;
        auto value = property.Write(obj);
        // None means the key is left out; a JSON null is a value and is kept.
        if (!value) continue;
        // A repeated key keeps its first position and takes the later value.
        body[property.Key()] = std::move(*value);
    }
    return body;
}

void HttpExtensions::AddParseBody(Engine::HttpRequest& request, const Models::ParseObject& obj) {
    AddBody(request, BuildParseBody(obj));
}

void HttpExtensions::Add(std::vector<std::pair<std::string, std::string>>& headers, const std::string& key,
                         const std::string& value) {
    // Names are compared exactly, so "content-type" does not replace "Content-Type" but is added
    // beside it.
    for (auto& [k, v] : headers)
        if (k == key) {
            v = value;
            return;
        }
    headers.emplace_back(key, value);
}

}  // namespace Parse::Api::Extensions
