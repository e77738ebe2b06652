/*
 * Supplies what graphics share: a LayoutRect, the canvas lookup and a default mesh that fills the
 * rectangle.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/UiLookup.h"

namespace Engine {

BRAKMOR_REFLECT(Graphic) { Graphic::DeclareFields(type); }

void Graphic::DeclareFields(TypeBuilder<Graphic>& type) {
    type.Field("Color", &Graphic::color_);
    type.Field("RaycastTarget", &Graphic::RaycastTarget);
    type.Field("Maskable", &Graphic::Maskable);
}

void Graphic::OnCreate() { Layout(); }

// Looks the rectangle up once and caches it, adding the component if it is absent, so callers can
// rely on getting a reference.
LayoutRect& Graphic::Layout() const {
    if (LayoutRect* r = rect_.Get()) return *r;
    LayoutRect* r = FindComponent<LayoutRect>(Owner());
    if (!r) r = Owner().AddComponent<LayoutRect>();
    rect_ = r;
    return *r;
}

Rect Graphic::DrawRect() const { return Layout().GetRect(); }

Canvas* Graphic::GetCanvas() const { return FindComponentInParents<Canvas>(Owner()); }

// The tint is left out here because it is multiplied in at draw time.
void Graphic::FillMesh(UiMesh& mesh) const { mesh.AddQuad(DrawRect(), Color32(color_), Rect(0, 0, 1, 1)); }

}  // namespace Engine
