/*
 * Turns raw tap, position and escape actions into gestures: tap, long press, swipe or object drag.
 * A press records its start and the touched object, position events decide the gesture through
 * DragStyle, and the release reports its end and resets the state. Screen points are projected
 * into the world by a physics ray from the main camera. Actions are found in OnCreate, hooked up
 * in OnStart and released in OnDestroy, while the action maps follow the input and menu switches.
 * The back key goes to the open menus first, then to the gameplay manager.
 */
#include "framework/Input/InputManager.h"

#include <cmath>

#include "engine/content/AssetRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionSet.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/UiEventSystem.h"
#include "framework/Gameplay/GameManager.h"
#include "framework/Helpers/Utils.h"
#include "framework/Input/IBackKeyHandler.h"

namespace KorVane::Input {

BRAKMOR_REFLECT(InputManager) {
    type.Field("GameInputLayerMask", &InputManager::GameInputLayerMask);
    type.Field("IgnoreTriggerVolumes", &InputManager::IgnoreTriggerVolumes);
    type.Field("SwipingTrailVisible", &InputManager::SwipingTrailVisible);
    type.Field("Dimension", &InputManager::Dimension);
}

namespace {

// Unscaled, so the resting-finger check in OnUpdate still works while game time is slowed or
// stopped.
double Now() { return Engine::Time::UnscaledNow(); }

// The first component implementing IDragInput wins; others on the same object get no direct drag
// calls.
IDragInput* DragHandlerOf(const Engine::SceneObject& object) {
    for (const auto& component : object.Components())
        if (auto* handler = dynamic_cast<IDragInput*>(component.get())) return handler;
    return nullptr;
}

}  // namespace

// Defined here, where InputActionSet is a complete type, as deleting inputActions_ requires.
InputManager::InputManager() = default;
InputManager::~InputManager() = default;

void InputManager::OnCreate() {
    Singleton::OnCreate();
    // A rejected duplicate stops before loading actions. Its action pointers stay null, so
    // HookUpEvents would subscribe nothing for it.
    if (!IsRegisteredInstance()) return;
    if (auto asset = Engine::AssetRegistry::Find<Engine::InputActionAsset>(INPUT_ACTIONS_ASSET)) {
        inputActions_ = std::make_unique<Engine::InputActionSet>(*asset);
        tap_ = inputActions_->FindAction("Game/Tap");
        tapPosition_ = inputActions_->FindAction("Game/TapPosition");
        esc_ = inputActions_->FindAction("UI/ESC");
        if (!tap_ || !tapPosition_ || !esc_)
            Engine::Log::Error(
                "InputManager: \"InputActions\" lacks Game/Tap, Game/TapPosition or UI/ESC; no touch input");
    } else {
        Engine::Log::Error("InputManager: input actions \"InputActions\" not found; no touch input");
    }
    swipingTrail_ = Owner().GetComponentInChildren<Engine::TrailRenderer>(true);
    // Without a trail renderer the option is switched off, whatever was set in the template.
    if (!swipingTrail_) SwipingTrailVisible = false;
}

void InputManager::OnEnable() {
    // Goes through the shared rule instead of enabling the maps directly, so an open menu or
    // disabled input stays in force.
    ApplyInputState();
    if (SwipingTrailVisible) ShowTrail(false);
}

void InputManager::OnStart() { HookUpEvents(); }

// Switches the maps off but leaves inputEnabled_ and menusOverlayVisible_ as they are, so OnEnable
// can restore the right state.
void InputManager::OnDisable() {
    SetMapEnabled("Game", false);
    SetMapEnabled("UI", false);
    if (SwipingTrailVisible) ShowTrail(false);
}

void InputManager::OnDestroy() {
    // The callbacks capture this, so they must be gone before the component is.
    UnhookEvents();
    Singleton::OnDestroy();
}

void InputManager::HookUpEvents() {
    // All or nothing: one missing action leaves all four events unhooked, so the handlers can use
    // tapPosition_ without a check.
    if (!tap_ || !tapPosition_ || !esc_) return;
    tapStarted_ = tap_->Started.SubscribeScoped([this](const auto& c) { InputAction_TapStart(c); });
    tapCancelled_ = tap_->Cancelled.SubscribeScoped([this](const auto& c) { InputAction_TapEnd(c); });
    positionPerformed_ = tapPosition_->Performed.SubscribeScoped([this](const auto& c) { InputAction_Dragging(c); });
    escStarted_ = esc_->Started.SubscribeScoped([this](const auto& c) { InputAction_EscapePressed(c); });
}

void InputManager::UnhookEvents() {
    tapStarted_.Reset();
    tapCancelled_.Reset();
    positionPerformed_.Reset();
    escStarted_.Reset();
}

void InputManager::SetMapEnabled(const char* map, bool enabled) {
    // No set exists when the asset was not found; an unknown map name is ignored as well.
    if (!inputActions_) return;
    if (Engine::InputActionMap* m = inputActions_->FindMap(map)) enabled ? m->Enable() : m->Disable();
}

void InputManager::SetInputEnabled(bool enabled) {
    inputEnabled_ = enabled;
    // The UI event system has its own switch and must follow, besides the UI action map.
    Engine::World::Current().System<Engine::UiEventSystem>().SetInputEnabled(enabled);
    ApplyInputState();
}

void InputManager::SetMenusOverlayVisible(bool visible) {
    if (visible == menusOverlayVisible_) return;
    menusOverlayVisible_ = visible;
    ApplyInputState();
}

// Two reasons switch input off and neither may undo the other: the Game map runs only while
// input is enabled and no menu is open; the UI map only while input is enabled.
void InputManager::ApplyInputState() {
    SetMapEnabled("Game", inputEnabled_ && !menusOverlayVisible_);
    SetMapEnabled("UI", inputEnabled_);
}

// A hit gives the hit point and its object. A miss gives a point at far clip depth and a null
// object. Without a main camera the screen point itself comes back with z 0, so (300, 200) becomes
// (300, 200, 0).
Engine::Vector3 InputManager::GetWorldPos3D(Engine::Vector2 screenPoint, Engine::SceneObject*& selectedObject) {
    selectedObject = nullptr;
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return {screenPoint.x, screenPoint.y, 0};
    const Engine::Ray ray = camera->ScreenPointToRay(screenPoint);
    Engine::RaycastHit hit;
    auto& physics = Engine::World::Current().System<Engine::PhysicsWorld>();
    const auto triggers = IgnoreTriggerVolumes ? Engine::QueryTriggers::Ignore : Engine::QueryTriggers::Collide;
    // FarClip is also the ray's length, so colliders farther away than that are not selected.
    const Engine::QueryFilter filter{static_cast<std::uint32_t>(GameInputLayerMask), triggers, camera->FarClip};
    if (physics.Raycast(ray.origin, ray.direction, hit, filter) && hit.collider) {
        selectedObject = &hit.collider->Owner();
        return hit.point;
    }
    return camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, camera->FarClip});
}

Engine::Vector3 InputManager::GetWorldPos3D(Engine::Vector2 screenPoint) {
    Engine::SceneObject* ignored = nullptr;
    return GetWorldPos3D(screenPoint, ignored);
}

// The larger component decides and a tie counts as vertical: (40, -30) is right, (30, -40) is
// down, (30, 30) is up. A zero vector gives down.
SwipeDirection InputManager::SwipeDirectionOf(Engine::Vector2 d) {
    if (std::fabs(d.x) > std::fabs(d.y)) return d.x > 0 ? SwipeDirection::right : SwipeDirection::left;
    return d.y > 0 ? SwipeDirection::up : SwipeDirection::down;
}

void InputManager::DetectedSwipeDirection(Engine::Vector2 direction) { SwipeDirection = SwipeDirectionOf(direction); }

void InputManager::InputAction_TapStart(const Engine::InputActionContext&) {
    // The position comes from its own action, not from the tap's context.
    TapStartScreenPos = tapPosition_->ReadVector2();
    Engine::SceneObject* touched = nullptr;
    TapStartWorldPos = GetWorldPos3D(TapStartScreenPos, touched);
    touchedObject_ = touched;
    if (touched) dragHandler_ = DragHandlerOf(*touched);
    DragStyle = DragStyle::none;
    FingerDown = true;
    FingerWorldPos = TapStartWorldPos;
    fingerMovedTime_ = tapStartTime_ = Now();
    // Seeds the end values, because OnUpdate projects TapEndScreenPos and may run before the first
    // position event.
    TapEndScreenPos = TapStartScreenPos;
    TapEndWorldPos = TapStartWorldPos;
    // Raised last, so listeners see the complete state of the new touch.
    OnTouchStart.Invoke(TapStartWorldPos, touched);
}

void InputManager::InputAction_Dragging(const Engine::InputActionContext& context) {
    const Engine::Vector2 p = context.ReadVector2();
    Engine::SceneObject* under = nullptr;
    TapEndWorldPos = GetWorldPos3D(p, under);

    if (FingerDown && DragStyle == DragStyle::none) {
        // Measured from where the touch began, not from the previous event, so slow drifting also
        // adds up to a drag or swipe.
        if (Engine::Vector2::Distance(TapStartScreenPos, p) > MIN_DRAG_DISTANCE) {
            if (Engine::SceneObject* touched = touchedObject_.Get()) {
                DragEventArgs args;
                OnDragStart.Invoke(TapStartWorldPos, touched, args);
                // Fetched after the listeners have run, since one of them may have destroyed the
                // object; the reference then gives null.
                IDragInput* handler = dragHandler_.Get();
                if (handler) handler->OnDragStart(TapStartWorldPos);
                if (args.CanDrag || handler)
                    DragStyle = DragStyle::dragging;
                else
                    touchedObject_.Reset();
            }
            // Reached when nothing was touched, when the object is gone, or when neither a
            // listener nor a handler claimed the drag just above. In all these cases the movement
            // becomes a swipe.
            if (!touchedObject_) {
                DragStyle = DragStyle::swiping;
                OnSwipeStart.Invoke(p, TapEndWorldPos);
                if (SwipingTrailVisible) {
                    // Moved before it is shown, so no streak is drawn from the place of the last
                    // swipe.
                    MoveTrail();
                    ShowTrail(true);
                }
            }
        }
        if (context.Duration() >= DURATION_LONG_PRESS) {
            OnLongPress.Invoke(p, TapEndWorldPos, under);
            // Leaving none keeps later moves and the release from reporting this long press again.
            DragStyle = DragStyle::longpress;
        }
    }

    // Not an else of the block above: the event that starts a swipe or drag can also deliver its
    // first progress call.
    if (DragStyle == DragStyle::swiping) {
        OnSwiping.Invoke(p, TapEndWorldPos, under);
        if (SwipingTrailVisible) MoveTrail();
    } else if (DragStyle == DragStyle::dragging) {
        OnDragging.Invoke(TapEndWorldPos, under);
        if (IDragInput* handler = dragHandler_.Get()) handler->OnDragging(TapEndWorldPos, under);
    }

    // Restarts the resting time that OnUpdate measures.
    fingerMovedTime_ = Now();
    FingerWorldPos = TapEndWorldPos;
    OnTouchStay.Invoke(TapEndWorldPos);
    TapEndScreenPos = p;
}

void InputManager::InputAction_TapEnd(const Engine::InputActionContext& context) {
    TapEndScreenPos = tapPosition_->ReadVector2();
    Engine::SceneObject* under = nullptr;
    TapEndWorldPos = GetWorldPos3D(TapEndScreenPos, under);

    // Movement has already settled the gesture, or no press was recorded, so no tap or long press
    // may be reported here.
    if (!FingerDown || DragStyle != DragStyle::none) {
        if (DragStyle == DragStyle::swiping) {
            // Taken from the whole path, not the last movement: from (100, 100) to (160, 90) the
            // difference is (60, -10), which is right.
            SwipeDirection = SwipeDirectionOf(TapEndScreenPos - TapStartScreenPos);
            OnSwipeEnd.Invoke(TapEndScreenPos, TapEndWorldPos, SwipeDirection);
            if (SwipingTrailVisible) ShowTrail(false);
        } else if (DragStyle == DragStyle::dragging) {
            OnDragEnd.Invoke(TapEndWorldPos, under);
            if (IDragInput* handler = dragHandler_.Get()) handler->OnDragEnd(TapEndWorldPos, under);
        }
    } else if (context.Duration() < DURATION_LONG_PRESS) {
        OnTap.Invoke(TapEndScreenPos, TapEndWorldPos, under);
    } else {
        // Covers a finger held so still that no position event arrived after the long press time;
        // it is reported on release instead.
        OnLongPress.Invoke(TapEndScreenPos, TapEndWorldPos, under);
        DragStyle = DragStyle::longpress;
    }

    FingerWorldPos = TapEndWorldPos;
    OnTouchEnd.Invoke(TapEndWorldPos);
    // Reset after OnTouchEnd, so its listeners can still read from DragStyle how the touch ended.
    DragStyle = DragStyle::none;
    FingerDown = false;
}

void InputManager::InputAction_EscapePressed(const Engine::InputActionContext&) { HandleBackKey(); }

void InputManager::HandleBackKey() {
    Gameplay::GameManager* gm = Gameplay::GameManager::Instance();
    if (!gm) return;
    // An open menu takes precedence and the key never reaches gameplay then. A menu controller
    // that is no IBackKeyHandler counts as not taking the key, so the application quits.
    if (Menus::IMenuController* menus = gm->MenuController(); menus && menus->CountVisibleMenus() > 0) {
        auto* handler = dynamic_cast<IBackKeyHandler*>(menus);
        if (!handler || !handler->BackPressed()) Helpers::Utils::Quit();
        return;
    }
    if (Gameplay::IGameplayManager* director = gm->GameplayManager()) director->PauseGameplayRequested();
}

// After more than DURATION_OF_A_FRAME without a position event, the last screen point is projected
// again. FingerWorldPos alone is refreshed; TapEndWorldPos keeps the value of the last event.
void InputManager::OnUpdate() {
    // A resting finger: the camera keeps moving under it.
    if (FingerDown && Now() - fingerMovedTime_ > DURATION_OF_A_FRAME) FingerWorldPos = GetWorldPos3D(TapEndScreenPos);
}

void InputManager::ShowTrail(bool visible) {
    Engine::TrailRenderer* trail = swipingTrail_.Get();
    if (!trail) return;
    // The renderer only: it may sit on the manager's own object.
    trail->Emitting = visible;
    trail->SetEnabled(visible);
    // Drops the points already drawn, so the next swipe starts with an empty trail.
    if (!visible) trail->Clear();
}

void InputManager::MoveTrail() {
    Engine::TrailRenderer* trail = swipingTrail_.Get();
    if (!trail) return;
    Engine::SceneNode& node = trail->Node();
    // Keeps the node's own z, so the trail stays at its depth however far away the ray hit.
    node.SetPosition({TapEndWorldPos.x, TapEndWorldPos.y, node.Position().z});
}

}  // namespace KorVane::Input
