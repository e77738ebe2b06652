#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace Engine {

class Camera;
class LayoutRect;

enum class CanvasRenderMode : uint8_t { ScreenOverlay = 0, WorldSpace = 1 };
// ConstantPixelSize uses ScaleFactor as given; ScaleWithScreenSize derives it from the screen
// and the reference resolution.
enum class CanvasScaleMode : uint8_t { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

// The root of a UI tree. A screen-overlay canvas covers the window: its rectangle is the
// screen divided by the scale factor and its world space is window pixels (origin bottom-left),
// so positions of its elements are screen points; its node's local placement is overwritten
// each frame, so such a canvas belongs at a scene root. A world-space canvas is placed and sized by
// its own node and LayoutRect. Canvases nested in another canvas draw with their parent unless
// they override the sorting.
class Canvas : public Component {
    BRAKMOR_REFLECTED(Canvas, Component)
public:
    bool AllowsMultiple() const override { return false; }
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    ~Canvas() override;

    CanvasRenderMode RenderMode = CanvasRenderMode::ScreenOverlay;
    // Higher orders draw on top and receive pointers first.
    int SortingOrder = 0;
    // Nested canvases only: sort by their own order instead of their parent's.
    bool OverrideSorting = false;
    // World space: the camera that draws it and turns pointers into rays (none: the main camera).
    Ref<Camera> WorldCamera;

    CanvasScaleMode ScaleMode = CanvasScaleMode::ConstantPixelSize;
    float ScaleFactor = 1;
    Vector2 ReferenceResolution{800, 600};
    // 0 matches the width, 1 the height, between them a logarithmic blend.
    float MatchWidthOrHeight = 0;

    // The factor in effect for the current screen (world space canvases: 1).
    float EffectiveScaleFactor() const;
    // The canvas rectangle in window pixels (screen overlay), else in the camera's pixels.
    Rect PixelRect() const;
    // The camera turning this canvas's points into screen points: none for a screen overlay.
    Camera* EventCamera() const;

    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    // The order this canvas draws and receives pointers by.
    int EffectiveSortingOrder() const;
    // The canvas that decides this one's sorting: itself when root or overriding.
    const Canvas& SortingCanvas() const;
    bool DrawsSeparately() const { return IsRootCanvas() || OverrideSorting; }
    CanvasRenderMode EffectiveRenderMode() const;
    LayoutRect& Layout() const;

    // For a root screen-overlay canvas: sizes and places the rectangle for the screen.
    void ApplyScreenLayout();

    // The pure scaler rule, for a screen of `screen` pixels.
    static float ComputeScaleFactor(CanvasScaleMode mode, float scaleFactor, Vector2 reference, float match,
                                    Vector2 screen);

    // Enabled canvases, in the order they were enabled. Do not keep the reference.
    static const std::vector<Canvas*>& EnabledCanvases();

private:
    mutable Ref<LayoutRect> rect_;
};

}  // namespace Engine
