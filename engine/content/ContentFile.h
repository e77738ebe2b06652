#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Engine {

// Reads one content file (scene, template or data) as JSON.
class ContentFile {
public:
    // Deeper nesting than any content needs; the bound keeps hostile files off the stack.
    static constexpr int MAX_DEPTH = 64;
    // None, with the reason in `error`, when the file cannot be read, is not valid JSON or
    // nests deeper than MAX_DEPTH.
    static std::optional<nlohmann::json> Read(const std::string& path, std::string& error);
};

}  // namespace Engine
