/*
 * Reads a scene file, builds each entry of its object list without a parent and then resolves the
 * references between them. Once the file is read, success depends on whether an exception broke
 * off the building, not on how many content errors were logged.
 */
#include "engine/content/SceneFile.h"

#include <nlohmann/json.hpp>

#include "engine/content/ContentFile.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace Engine {

bool SceneFile::Build(const std::string& file, Scene& scene) {
    std::string error;
    const std::optional<nlohmann::json> root = ContentFile::Read(file, error);
    if (!root) {
        Log::Error(error);
        return false;
    }
    const auto objects = root->is_object() ? root->find("objects") : root->end();
    if (objects == root->end() || !objects->is_array()) {
        Log::Error(file + ": a scene file is {\"objects\": [...]}");
        return false;
    }
    ObjectBuilder builder(file);
    for (const auto& object : *objects) builder.Build(object, scene, nullptr);
    // Runs after the loop, so an object may refer to one further down the file.
    builder.Finish();
    if (builder.Failed()) Log::Error(file + ": the scene could not be built");
    return !builder.Failed();
}

}  // namespace Engine
