#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneNode.h"

namespace Engine {

class Scene;

// An object in a scene: a name, a tag, a layer, an active flag, its node and its components.
class SceneObject : public Object {
public:
    SceneObject(std::string name, Scene& scene);
    ~SceneObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer);
    // Marked as static scenery at run time (for merging and navigation).
    bool IsStatic() const { return static_; }
    void SetStatic(bool value) { static_ = value; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Scene* GetScene() const { return scene_; }
    SceneNode& Node() { return node_; }
    const SceneNode& Node() const { return node_; }

    // Adds a component; its creation and enable hooks run now when the object is active
    // (or later, when it first becomes active). Null when the kind refuses a second instance.
    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(std::make_unique<T>()));
    }
    Component* AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->destroyQueued_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    // Appends to `out` after clearing it.
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        out.clear();
        AppendComponents(out);
    }
    // Depth-first, in hierarchy order, this object first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const SceneNode* c : node_.Children())
            if (T* t = c->Owner().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        AppendInChildren(out, includeInactive);
    }
    // This object, then its parents.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const SceneNode* n = &node_; n; n = n->Parent())
            if (includeInactive || n->Owner().activeInHierarchy_)
                if (T* t = n->Owner().GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInParent(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        for (const SceneNode* n = &node_; n; n = n->Parent())
            if (includeInactive || n->Owner().activeInHierarchy_) n->Owner().AppendComponents(out);
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class SceneNode;
    friend class Scene;
    friend class World;
    friend class Component;

    template <class T>
    void AppendComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (!c->destroyQueued_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    template <class T>
    void AppendInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        AppendComponents(out);
        for (const SceneNode* c : node_.Children()) c->Owner().AppendInChildren(out, includeInactive);
    }

    void MoveToScene(Scene* scene);
    // Called after the parent or the active flag changed; delivers enable/disable hooks.
    void HierarchyActivityChanged(bool wasActiveInHierarchy);
    void RefreshActiveInHierarchy();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool static_ = false;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyQueued_ = false;
    Scene* scene_;
    size_t sceneIndex_ = 0;
    SceneNode node_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace Engine
