#pragma once
#include <string>

namespace Engine {

class Scene;

// Reads a scene file into a scene while the World's construction is open.
class SceneFile {
public:
    // False (with a logged error) when the file is missing, is not a scene in valid JSON, or
    // building failed half-way. Content errors inside a readable file are logged and leave
    // the objects concerned with defaults or out (docs/content.md); the scene still loads.
    static bool Build(const std::string& file, Scene& scene);
};

}  // namespace Engine
