#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"

namespace Engine {

// A loaded scene: the objects it owns and its root nodes in order.
class Scene {
public:
    explicit Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return name_; }
    int Handle() const { return handle_; }
    bool IsLoaded() const { return loaded_; }
    int ObjectCount() const { return static_cast<int>(objects_.size()); }
    const std::vector<SceneNode*>& RootNodes() const { return rootNodes_; }
    const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return objects_; }

    // A new empty object at the root of this scene.
    SceneObject& CreateObject(std::string name);

private:
    friend class SceneNode;
    friend class SceneObject;
    friend class World;

    void Adopt(std::unique_ptr<SceneObject> object);
    std::unique_ptr<SceneObject> Release(SceneObject& object);

    std::string name_;
    int handle_;
    bool loaded_ = false;
    bool unloadRequested_ = false;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneNode*> rootNodes_;
};

}  // namespace Engine
