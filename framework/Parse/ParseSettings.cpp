/*
 * Builds the settings from three environment variables; an unset one becomes an empty string, as
 * std::string cannot take null.
 */
#include "framework/Parse/ParseSettings.h"

#include <cstdlib>

namespace KorVane::Parse {

namespace {
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}
}  // namespace

ParseSettings ParseSettings::FromEnvironment() {
    return ParseSettings{Env("BRAKMOR_PARSE_URL"), Env("BRAKMOR_PARSE_APP_ID"), Env("BRAKMOR_PARSE_REST_KEY")};
}

}  // namespace KorVane::Parse
