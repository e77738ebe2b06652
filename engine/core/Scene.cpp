/*
 * Creates objects at the scene's root and moves their ownership in and out, with each object
 * storing its own slot so that removal needs no search.
 */
#include "engine/core/Scene.h"

namespace Engine {

Scene::~Scene() = default;

SceneObject& Scene::CreateObject(std::string name) {
    auto object = std::make_unique<SceneObject>(std::move(name), *this);
    SceneObject& ref = *object;
    rootNodes_.push_back(&ref.Node());
    Adopt(std::move(object));
    return ref;
}

void Scene::Adopt(std::unique_ptr<SceneObject> object) {
    object->scene_ = this;
    object->sceneIndex_ = objects_.size();
    objects_.push_back(std::move(object));
}

std::unique_ptr<SceneObject> Scene::Release(SceneObject& object) {
    const size_t index = object.sceneIndex_;
    std::unique_ptr<SceneObject> owned = std::move(objects_[index]);
    // The last object fills the gap, so order isn't kept: releasing slot 1 of 4 moves slot 3
    // there.
    if (index + 1 != objects_.size()) {
        objects_[index] = std::move(objects_.back());
        objects_[index]->sceneIndex_ = index;
    }
    objects_.pop_back();
    return owned;
}

}  // namespace Engine
