#pragma once
#include <nlohmann/json.hpp>

namespace Parse::Api {

// The client's JSON document type; objects keep their insertion order, as bodies must.
using JsonNode = nlohmann::ordered_json;

}  // namespace Parse::Api
