/*
 * Finds sprite renderers once at creation and tints them all on each activation.
 */
#include "framework/Behaviour/Executable/SetSpriteRendererColor.h"

#include "engine/core/SceneObject.h"

namespace KorVane::Behaviour {

BRAKMOR_REFLECT(SetSpriteRendererColor) { type.Field("NewColor", &SetSpriteRendererColor::NewColor); }

void SetSpriteRendererColor::OnCreate() {
    Executable::OnCreate();
    own_ = Owner().GetComponent<Engine::SpriteRenderer>();
    std::vector<Engine::SpriteRenderer*> found;
    // Renderers added below the object after this point are not coloured.
    Owner().GetComponentsInChildren(found, true);
    below_.assign(found.begin(), found.end());
}

void SetSpriteRendererColor::SetSpriteRendererColors() {
    if (own_) own_->Tint = NewColor;
    // The references outlive the search, so each is checked before use.
    for (const auto& r : below_)
        if (r) r->Tint = NewColor;
}

}  // namespace KorVane::Behaviour
