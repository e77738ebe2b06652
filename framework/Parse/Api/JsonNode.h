#pragma once
#include <nlohmann/json.hpp>

namespace Parse::Api {

// The client's JSON document type for what it writes; objects keep their insertion order, as
// bodies must.
using JsonNode = nlohmann::ordered_json;

// What replies are read into: objects are maps, so a reply with many keys reads in n log n
// (insertion-ordered objects look every key up linearly while reading).
using ReplyNode = nlohmann::json;

}  // namespace Parse::Api
