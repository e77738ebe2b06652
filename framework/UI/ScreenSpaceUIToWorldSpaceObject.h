#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace Engine {
class SceneObject;
}

namespace KorVane::Helpers::UI {

// Pins a UI element of a screen-overlay canvas over this world object, after every frame's
// updates.
class ScreenSpaceUIToWorldSpaceObject : public Engine::Component {
    BRAKMOR_REFLECTED(ScreenSpaceUIToWorldSpaceObject, Engine::Component)

public:
    Engine::Ref<Engine::SceneObject> uiElement;

    void OnAfterUpdate() override;
};

}  // namespace KorVane::Helpers::UI
