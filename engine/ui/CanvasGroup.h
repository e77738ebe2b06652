#pragma once
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace Engine {

class SceneObject;

// Fades, disables or lets touches through a whole UI subtree. Groups nest: alphas multiply
// and the flags combine, up to the first group that ignores its parents.
class CanvasGroup : public Component {
    BRAKMOR_REFLECTED(CanvasGroup, Component)
public:
    bool AllowsMultiple() const override { return false; }

    float Alpha = 1;
    // False turns the controls below it off (they show their disabled colour).
    bool Interactable = true;
    // False lets pointers pass through its graphics to what lies behind.
    bool BlocksTouches = true;
    bool IgnoreParentGroups = false;

    // What the enabled groups on `object` and above it give.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksTouches = true;
    };
    static Effect EffectOn(const SceneObject& object);
};

}  // namespace Engine
