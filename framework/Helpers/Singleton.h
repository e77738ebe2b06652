#pragma once
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace KorVane::Helpers {

// Base of the managers that exist once. Instance() finds the registered one, else any active
// one in the loaded scenes, else makes a new object named after the kind in the active scene;
// Find() looks the same way and never makes one (for code that must not bring a manager up,
// such as teardown). A second instance removes its own object at creation; the first one stays.
template <class T>
class Singleton : public Engine::Component {
public:
    int ExecutionOrder() const override { return -10; }
    bool AllowsMultiple() const override { return false; }

    // The registered instance, else any active one found in the loaded scenes (stored), else null.
    static T* Find() {
        if (T* t = slot_.Get()) return t;
        if (T* found = Engine::World::Current().FindActive<T>()) {
            slot_ = found;
            return found;
        }
        return nullptr;
    }

    static T* Instance() {
        if (T* t = Find()) return t;
        Engine::SceneObject& object = Engine::World::Current().CreateObject(T::StaticType().name);
        T* created = object.AddComponent<T>();
        // Inside an open construction the creation hook runs later; it will find itself here.
        if (!slot_ && created) slot_ = created;
        return slot_.Get();
    }

    // Removes this component's whole object: at the frame's end while playing, else now.
    void DestroySelf() {
        if (Engine::Application::IsPlaying())
            Engine::World::Current().Destroy(Owner());
        else
            Engine::World::Current().DestroyImmediate(Owner());
    }

    // True when this instance holds the slot (a rejected duplicate never does).
    bool IsRegisteredInstance() const { return slot_.Get() == this; }

protected:
    // Subclasses call this first; a duplicate has destroyed itself when IsRegisteredInstance()
    // is false afterwards.
    void OnCreate() override {
        T* self = static_cast<T*>(this);
        if (!slot_) {
            slot_ = self;
        } else if (slot_.Get() != self) {
            DestroySelf();
        }
    }
    // Subclasses call this last.
    void OnDestroy() override {
        if (IsRegisteredInstance()) slot_.Reset();
    }

private:
    static inline Engine::Ref<T> slot_;
};

}  // namespace KorVane::Helpers
