/*
 * Manages an object's active state, its components and its move between scenes. Changes to the
 * active flag or the parent meet in HierarchyActivityChanged, which recomputes the cached flags
 * down the subtree and asks the World to run hooks if this object's effective state flipped.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace Engine {

SceneObject::SceneObject(std::string name, Scene& scene) : name_(std::move(name)), scene_(&scene), node_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

void SceneObject::SetActive(bool active) {
    // Under an inactive parent the new flag is stored but no hooks run, as the effective state
    // stays false.
    if (active == activeSelf_) return;
    const bool was = activeInHierarchy_;
    activeSelf_ = active;
    HierarchyActivityChanged(was);
}

void SceneObject::RefreshActiveInHierarchy() {
    const SceneNode* parent = node_.Parent();
    // Reads the parent's cached flag, so the parent must be up to date first; the recursion goes
    // top-down for that reason.
    activeInHierarchy_ = activeSelf_ && (!parent || parent->Owner().activeInHierarchy_);
    for (SceneNode* c : node_.Children()) c->Owner().RefreshActiveInHierarchy();
}

void SceneObject::HierarchyActivityChanged(bool wasActiveInHierarchy) {
    RefreshActiveInHierarchy();
    if (IsDestroyed()) return;
    World& world = World::Current();
    if (!wasActiveInHierarchy && activeInHierarchy_) {
        world.ActivateSubtree(*this);
    } else if (wasActiveInHierarchy && !activeInHierarchy_) {
        // Disable in hierarchy order; a hook may change the tree, so walk a snapshot.
        std::vector<Component*> list;
        // Inactive objects must be included: the flags are already off here, and the default
        // search would find nothing.
        GetComponentsInChildren(list, true);
        for (Component* c : list)
            if (!c->IsDestroyed()) world.DisableComponent(*c);
    }
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    if (!component->AllowsMultiple()) {
        // typeid of plain references: through a smart pointer clang warns of side effects.
        const Component& added = *component;
        const auto& kind = typeid(added);
        for (const auto& c : components_)
            if (const Component& other = *c; !other.destroyQueued_ && typeid(other) == kind) {
                Log::Error("'" + name_ + "' already has a " + component->GetType().name + ", which allows only one");
                return nullptr;
            }
    }
    component->owner_ = this;
    Component* raw = component.get();
    components_.push_back(std::move(component));
    World& world = World::Current();
    // Otherwise the component is only stored here, without its creation and enable hooks.
    if (!world.Constructing() && activeInHierarchy_ && !IsDestroyed()) {
        std::vector<Component*> one{raw};
        world.CreateAndEnable(one);
    }
    return raw;
}

void SceneObject::MoveToScene(Scene* scene) {
    if (!scene || scene == scene_) return;
    // Release uses the old scene's slot before Adopt overwrites it. Root lists aren't touched;
    // SetParent looks after those.
    scene->Adopt(scene_->Release(*this));
    for (SceneNode* c : node_.Children()) c->Owner().MoveToScene(scene);
}

}  // namespace Engine
