#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Ray.h"

namespace Engine {

enum class CameraClear : uint8_t { SolidColor, DepthOnly, Nothing };

// A view into the scene. Screen points are pixels of the window (or of the size given by
// Application::SetScreenSize when headless) from its bottom-left corner; a screen point's z
// is the distance in front of the camera along its forward axis, negative behind it.
class Camera : public Component {
    BRAKMOR_REFLECTED(Camera, Engine::Component)

public:
    Camera();
    ~Camera() override;

    float FieldOfView = 60;  // vertical, degrees
    float NearClip = 0.3f;
    float FarClip = 1000;
    Rect Viewport{0, 0, 1, 1};  // fraction of the screen
    Color Background{0.19f, 0.3f, 0.47f, 1};
    CameraClear ClearMode = CameraClear::SolidColor;
    float Depth = 0;  // cameras draw in ascending depth
    bool Orthographic = false;
    float OrthographicSize = 5;  // half the view height in world units
    int CullingMask = -1;        // layers drawn

    Rect PixelRect() const;
    float PixelWidth() const { return PixelRect().width; }
    float PixelHeight() const { return PixelRect().height; }
    float Aspect() const;

    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 ProjectionMatrix() const;
    Matrix4x4 ViewProjectionMatrix() const { return ProjectionMatrix() * WorldToCameraMatrix(); }

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    // z = distance in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the near plane through the point.
    Ray ScreenPointToRay(Vector2 screen) const;
    Ray ViewportPointToRay(Vector2 viewport) const;

    // The enabled camera tagged "MainCamera", else the first enabled camera; null when none.
    static Camera* Main();
    static int EnabledCount();
    // Enabled cameras in drawing order (ascending depth, stable).
    static void EnabledCameras(std::vector<Camera*>& out);
};

}  // namespace Engine
