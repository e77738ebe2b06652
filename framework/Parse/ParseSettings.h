#pragma once
#include <string>

namespace KorVane::Parse {

// Deployment settings of the backend. Nothing here is built into the code: the values come
// from the environment (BRAKMOR_PARSE_URL, BRAKMOR_PARSE_APP_ID, BRAKMOR_PARSE_REST_KEY) or
// from whoever sets them before the game starts. There is deliberately no master key.
struct ParseSettings {
    std::string Connection;
    std::string AppId;
    std::string RestApiKey;

    static ParseSettings FromEnvironment();
};

}  // namespace KorVane::Parse
