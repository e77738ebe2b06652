#pragma once
#include "engine/math/Vector3.h"

namespace Engine {
class SceneObject;
}

namespace KorVane::Input {

// A touched object that can be dragged implements this on one of its components.
class IDragInput {
public:
    virtual ~IDragInput() = default;
    virtual void OnDragStart(Engine::Vector3 worldPos) = 0;
    virtual void OnDragging(Engine::Vector3 worldPos, Engine::SceneObject* possibleDragDestination) = 0;
    virtual void OnDragEnd(Engine::Vector3 worldPos, Engine::SceneObject* dragDestination) = 0;
};

}  // namespace KorVane::Input
