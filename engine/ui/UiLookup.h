#pragma once
#include "engine/core/SceneObject.h"

namespace Engine {

// Component lookups for the UI's per-frame walks. They test the reflected kind instead of a
// dynamic cast (several times cheaper), so they find kinds declared with BRAKMOR_REFLECTED
// and any unreflected subclass of them. Destroyed components are skipped.
template <class T>
T* FindComponent(const SceneObject& object) {
    const TypeInfo& wanted = T::StaticType();
    for (const auto& c : object.Components())
        if (!c->IsDestroyed() && c->GetType().IsA(wanted)) return static_cast<T*>(c.get());
    return nullptr;
}

// On the object or its parents, whether active or not.
template <class T>
T* FindComponentInParents(const SceneObject& object) {
    for (const SceneNode* n = &object.Node(); n; n = n->Parent())
        if (T* t = FindComponent<T>(n->Owner())) return t;
    return nullptr;
}

}  // namespace Engine
