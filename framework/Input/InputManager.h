#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "framework/Helpers/Singleton.h"
#include "framework/Input/DragEventArgs.h"
#include "framework/Input/IDragInput.h"

namespace Engine {
class InputAction;
class InputActionSet;
class SceneObject;
class TrailRenderer;
struct InputActionContext;
}  // namespace Engine

namespace KorVane::Input {

enum class DragStyle : std::uint8_t { none = 0, dragging = 1, swiping = 2, longpress = 3 };
enum class SwipeDirection : std::uint8_t { none = 0, left = 1, right = 2, up = 3, down = 4 };
enum class GameDimension : std::uint8_t { is2d = 0, is3d = 1 };

// Turns the primary pointer into the game's touch state and gestures, and routes the back
// key to the menus or the level director's pause request. Owns the input actions
// "InputActions" (maps Game and UI). Runs before every other component of a frame.
class InputManager : public Helpers::Singleton<InputManager> {
    BRAKMOR_REFLECTED(InputManager, Engine::Component)

public:
    static constexpr float MIN_DRAG_DISTANCE = 16.0f;  // screen pixels
    static constexpr float DURATION_LONG_PRESS = 2.0f;
    static constexpr float DURATION_OF_A_FRAME = 0.0333f;
    static constexpr const char* INPUT_ACTIONS_ASSET = "InputActions";

    InputManager();
    ~InputManager() override;

    int ExecutionOrder() const override { return -20; }

    Engine::Vector2 TapStartScreenPos;
    Engine::Vector3 TapStartWorldPos;
    Engine::Vector2 TapEndScreenPos;
    Engine::Vector3 TapEndWorldPos;
    bool FingerDown = false;
    // The world point under the finger: the player's aim point.
    Engine::Vector3 FingerWorldPos;
    KorVane::Input::DragStyle DragStyle = KorVane::Input::DragStyle::none;
    KorVane::Input::SwipeDirection SwipeDirection = KorVane::Input::SwipeDirection::none;

    // Tunable.
    std::int32_t GameInputLayerMask = -1;
    bool IgnoreTriggerVolumes = true;
    bool SwipingTrailVisible = false;
    GameDimension Dimension = GameDimension::is3d;

    // The live copy of the actions; null when the asset is missing.
    Engine::InputActionSet* InputActions() const { return inputActions_.get(); }

    Engine::Event<Engine::Vector3, Engine::SceneObject*> OnTouchStart;
    Engine::Event<Engine::Vector3> OnTouchStay;
    Engine::Event<Engine::Vector3> OnTouchEnd;
    Engine::Event<Engine::Vector2, Engine::Vector3, Engine::SceneObject*> OnTap;
    Engine::Event<Engine::Vector2, Engine::Vector3, Engine::SceneObject*> OnLongPress;
    Engine::Event<Engine::Vector3, Engine::SceneObject*, DragEventArgs&> OnDragStart;
    Engine::Event<Engine::Vector3, Engine::SceneObject*> OnDragging;
    Engine::Event<Engine::Vector3, Engine::SceneObject*> OnDragEnd;
    Engine::Event<Engine::Vector2, Engine::Vector3> OnSwipeStart;
    Engine::Event<Engine::Vector2, Engine::Vector3, Engine::SceneObject*> OnSwiping;
    Engine::Event<Engine::Vector2, Engine::Vector3, KorVane::Input::SwipeDirection> OnSwipeEnd;

    bool InputEnabled() const { return inputEnabled_; }
    // Both action maps and the UI's pointer input together (a popup that pauses the game).
    void SetInputEnabled(bool enabled);
    // Menus switch the Game map off while any of them is open; the UI map stays live. Kept
    // apart from InputEnabled: the Game map is on only when neither switches it off.
    void SetMenusOverlayVisible(bool visible);

    // The world point under a screen point: the ray's hit, else the far-plane point.
    Engine::Vector3 GetWorldPos3D(Engine::Vector2 screenPoint, Engine::SceneObject*& selectedObject);
    Engine::Vector3 GetWorldPos3D(Engine::Vector2 screenPoint);
    Engine::Vector3 GetWorldPos(Engine::Vector2 screenPoint, Engine::SceneObject*& selectedObject) {
        return GetWorldPos3D(screenPoint, selectedObject);
    }
    Engine::Vector3 GetWorldPos(Engine::Vector2 screenPoint) { return GetWorldPos3D(screenPoint); }

    void DetectedSwipeDirection(Engine::Vector2 direction);
    static KorVane::Input::SwipeDirection SwipeDirectionOf(Engine::Vector2 delta);

    // The back key's routing: the top menu (quit when it cannot take it), else the level
    // director's pause request, else nothing. Run when ESC starts.
    void HandleBackKey();

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void HookUpEvents();
    void UnhookEvents();
    void InputAction_TapStart(const Engine::InputActionContext& context);
    void InputAction_Dragging(const Engine::InputActionContext& context);
    void InputAction_TapEnd(const Engine::InputActionContext& context);
    void InputAction_EscapePressed(const Engine::InputActionContext& context);
    void SetMapEnabled(const char* map, bool enabled);
    void ApplyInputState();
    void ShowTrail(bool visible);
    void MoveTrail();

    std::unique_ptr<Engine::InputActionSet> inputActions_;
    Engine::InputAction* tap_ = nullptr;
    Engine::InputAction* tapPosition_ = nullptr;
    Engine::InputAction* esc_ = nullptr;
    Engine::Subscription tapStarted_, tapCancelled_, positionPerformed_, escStarted_;
    Engine::Ref<Engine::TrailRenderer> swipingTrail_;
    bool menusOverlayVisible_ = false;
    bool inputEnabled_ = true;
    double tapStartTime_ = 0;
    double fingerMovedTime_ = 0;
    Engine::Ref<Engine::SceneObject> touchedObject_;
    Engine::Ref<IDragInput> dragHandler_;
};

}  // namespace KorVane::Input
