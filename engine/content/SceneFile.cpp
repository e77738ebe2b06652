#include "engine/content/SceneFile.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/content/ObjectBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace Engine {

bool SceneFile::Build(const std::string& file, Scene& scene) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("cannot read scene file " + file);
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("objects") || !root["objects"].is_array()) {
        Log::Error(file + ": a scene file is {\"objects\": [...]} in valid JSON");
        return false;
    }
    ObjectBuilder builder(file);
    for (const auto& object : root["objects"]) builder.Build(object, scene, nullptr);
    builder.Finish();
    return builder.ErrorCount() == 0;
}

}  // namespace Engine
