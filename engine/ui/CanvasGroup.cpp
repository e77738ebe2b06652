/*
 * Works out the combined effect of nested canvas groups by walking from an object up to its root.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"
#include "engine/ui/UiLookup.h"

namespace Engine {

BRAKMOR_REFLECT(CanvasGroup) {
    type.Field("Alpha", &CanvasGroup::Alpha);
    type.Field("Interactable", &CanvasGroup::Interactable);
    type.Field("BlocksTouches", &CanvasGroup::BlocksTouches);
    type.Field("IgnoreParentGroups", &CanvasGroup::IgnoreParentGroups);
}

CanvasGroup::Effect CanvasGroup::EffectOn(const SceneObject& object) {
    Effect e;
    for (const SceneNode* n = &object.Node(); n; n = n->Parent()) {
        const CanvasGroup* g = FindComponent<CanvasGroup>(n->Owner());
        // A disabled group is skipped whole, so its IgnoreParentGroups doesn't end the walk
        // either.
        if (!g || !g->Enabled()) continue;
        // Each alpha is clamped before multiplying: 0.5 inside 0.5 gives 0.25, and a value of 3
        // counts as 1.
        e.alpha *= Math::Clamp01(g->Alpha);
        e.interactable = e.interactable && g->Interactable;
        e.blocksTouches = e.blocksTouches && g->BlocksTouches;
        if (g->IgnoreParentGroups) break;
    }
    return e;
}

}  // namespace Engine
