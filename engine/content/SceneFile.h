#pragma once
#include <string>

namespace Engine {

class Scene;

// Reads a scene file into a scene while the World's construction is open.
class SceneFile {
public:
    // False (with logged errors) when the file is missing, unreadable or has any content error.
    static bool Build(const std::string& file, Scene& scene);
};

}  // namespace Engine
