#pragma once
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/UiMesh.h"

namespace Engine {

class Canvas;
class LayoutRect;
class Texture;

// Something a canvas draws and pointers can hit: the base of images, texts and custom mesh
// graphics. Geometry is rebuilt from the current fields every time the canvas draws, so
// subclasses need no dirty tracking; FillMesh is the hook for custom meshes.
class Graphic : public Component {
    BRAKMOR_REFLECTED(Graphic, Component)
public:
    bool AllowsMultiple() const override { return false; }
    void OnCreate() override;

    // Vertex colour of the graphic's own mesh (before tint and canvas-group alpha).
    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    // Pointers stop at this graphic.
    bool RaycastTarget = true;
    // Clipped by Mask and RectMask above it.
    bool Maskable = true;

    // A colour multiplied in at draw time, owned by the controls' state transitions.
    Color Tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }

    // Null draws with the white texture.
    virtual const Texture* MainTexture() const { return nullptr; }
    // Fills `mesh` (cleared by the caller) in the local space of the LayoutRect. The base
    // draws the rectangle in the graphic's colour.
    virtual void FillMesh(UiMesh& mesh) const;
    // For hits inside the rectangle: false where the graphic should let the pointer through.
    virtual bool IsHitAt(Vector2 /*localPoint*/) const { return true; }
    // Drawn only where the enclosing Mask is not (a hole cut into an overlay).
    virtual bool DrawsOutsideMask() const { return false; }

    // Geometry is rebuilt from the fields at every draw, so a graphic is never stale; kept
    // for code that marks a graphic changed.
    void SetDirty() {}

    LayoutRect& Layout() const;
    // The rectangle the mesh fills, in local space.
    Rect DrawRect() const;
    // The nearest canvas above (or on) the graphic's object.
    Canvas* GetCanvas() const;

    static void DeclareFields(TypeBuilder<Graphic>& type);

private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    mutable Ref<LayoutRect> rect_;
};

}  // namespace Engine
