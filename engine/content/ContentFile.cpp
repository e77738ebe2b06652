/*
 * Loads a whole file into memory and parses it with a nesting limit, giving back either the JSON
 * value or a reason that names the path.
 */
#include "engine/content/ContentFile.h"

#include <fstream>
#include <iterator>

#include "engine/core/BoundedJson.h"

namespace Engine {

std::optional<nlohmann::json> ContentFile::Read(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    BoundedJson::Result parsed = BoundedJson::Parse(text, MAX_DEPTH);
    if (!parsed.Valid()) {
        error = path + ": not valid JSON";
        return std::nullopt;
    }
    // Tested apart from validity, so the message can give the limit.
    if (parsed.tooDeep) {
        error = path + ": nested deeper than " + std::to_string(MAX_DEPTH) + " levels";
        return std::nullopt;
    }
    // A member is not moved implicitly; without this the tree would be copied.
    return std::move(parsed.value);
}

}  // namespace Engine
