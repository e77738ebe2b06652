/*
 * Turns pointer reports into hover, press, drag and click calls on scene objects, and builds the
 * UI frame for drawing and hit tests. SubmitPointer finds the object under the point, updates the
 * hover chain, then picks Press, Move or Release by comparing the old down flag with the new one.
 * Handlers run in the middle of this and may destroy objects or submit pointers, so the records
 * hold Refs and a copy is worked on. Each raycast rebuilds the frame first, so hits follow the
 * current layout.
 */
#include "engine/ui/UiEventSystem.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiControl.h"

namespace Engine {

namespace {

template <class I>
bool Handles(const std::unique_ptr<Component>& c) {
    return c->IsActiveAndEnabled() && dynamic_cast<I*>(c.get()) != nullptr;
}

// The nearest object from `from` up its parents with an enabled handler of I.
template <class I>
SceneObject* FindHandler(SceneObject* from) {
    // A press on a label inside a button finds no handler on the label and climbs to the button.
    // The object is returned rather than the component, since Send calls every matching handler on
    // it.
    for (SceneNode* n = from ? &from->Node() : nullptr; n; n = n->Parent()) {
        SceneObject& o = n->Owner();
        if (o.IsDestroyed() || !o.ActiveInHierarchy()) continue;
        for (const auto& c : o.Components())
            if (Handles<I>(c)) return &o;
    }
    return nullptr;
}

// Calls every enabled handler of I on the object. Handlers may destroy things, so the list is
// taken first and each target is checked before its call.
template <class I, class F>
void Send(SceneObject* object, F&& call) {
    if (!object || object->IsDestroyed()) return;
    std::vector<Ref<Component>> targets;
    for (const auto& c : object->Components())
        if (Handles<I>(c)) targets.emplace_back(c.get());
    for (const Ref<Component>& t : targets)
        if (Component* c = t.Get(); c && c->IsActiveAndEnabled()) call(*dynamic_cast<I*>(c));
}

}  // namespace

void UiEventSystem::Render() {
    if (Renderer* renderer = World::Current().FindSystem<Renderer>()) {
        Draw(renderer->Canvas());
    } else {
        // With no renderer the layout is still brought up to date for code that reads it.
        UpdateLayout();
    }
}

void UiEventSystem::UpdateLayout() { frame_.Build(); }

void UiEventSystem::Draw(CanvasBatch& batch) {
    frame_.Build();
    frame_.Draw(batch);
}

SceneObject* UiEventSystem::Raycast(Vector2 screen) {
    frame_.Build();
    const UiDrawItem* hit = frame_.Raycast(screen);
    return hit ? &hit->graphic->Owner() : nullptr;
}

// The reference points into pointers_, so adding or erasing a pointer can make it invalid; do not
// hold it across handler calls.
UiEventSystem::Pointer& UiEventSystem::PointerFor(int id) {
    for (Pointer& p : pointers_)
        if (p.id == id) return p;
    Pointer p;
    p.id = id;
    pointers_.push_back(p);
    return pointers_.back();
}

PointerEvent UiEventSystem::EventFor(const Pointer& p, SceneObject* hovered, Vector2 delta) const {
    PointerEvent e;
    e.pointerId = p.id;
    e.position = p.position;
    e.delta = delta;
    e.pressPosition = p.pressPosition;
    e.hovered = hovered;
    e.pressed = p.press;
    e.dragging = p.dragging;
    return e;
}

void UiEventSystem::SubmitPointer(int pointerId, Vector2 screen, bool down) {
    if (!inputEnabled_) return;
    // A first report has no earlier position, so its delta is zero rather than the distance from
    // the origin. This must be asked before PointerFor, which adds the missing record.
    const bool known =
        std::any_of(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == pointerId; });
    Pointer& ref = PointerFor(pointerId);
    const Vector2 delta = known ? screen - ref.position : Vector2();
    ref.position = screen;
    SceneObject* target = Raycast(screen);

    // Handlers may submit pointers themselves; work on a copy and store it back by id.
    Pointer p = ref;
    PointerEvent e = EventFor(p, target, delta);
    // Hover goes first, so a touch that first appears pressed enters its target before pressing
    // it; UiControl shows Pressed only when it is hovered too.
    UpdateHover(p, target, e);
    if (down && !p.down) {
        Press(p, target, e);
    } else if (down && p.down) {
        Move(p, e);
    } else if (!down && p.down) {
        Release(p, target, e, true);
    }
    // Changed only now, because the branches above compare the new flag with the old one.
    p.down = down;
    PointerFor(pointerId) = p;
}

// Only the difference between the old and new parent chains gets events. Moving from button A to
// button B in one panel, the panel is in both chains and hears nothing; A gets its exit, then B
// its enter.
void UiEventSystem::UpdateHover(Pointer& p, SceneObject* target, const PointerEvent& e) {
    std::vector<SceneObject*> chain;
    for (SceneNode* n = target ? &target->Node() : nullptr; n; n = n->Parent()) chain.push_back(&n->Owner());
    auto inChain = [&](const SceneObject* o) { return std::find(chain.begin(), chain.end(), o) != chain.end(); };
    std::vector<Ref<SceneObject>> old = std::move(p.hovered);
    p.hovered.clear();
    for (SceneObject* o : chain) p.hovered.emplace_back(o);
    for (const Ref<SceneObject>& o : old)
        if (SceneObject* obj = o.Get(); obj && !inChain(obj))
            Send<IPointerExitHandler>(obj, [&](IPointerExitHandler& h) { h.PointerExited(e); });
    // Outermost first, as the pointer crosses into the parents before the child.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const bool wasHovered =
            std::any_of(old.begin(), old.end(), [&](const Ref<SceneObject>& o) { return o.Get() == *it; });
        if (!wasHovered) Send<IPointerEnterHandler>(*it, [&](IPointerEnterHandler& h) { h.PointerEntered(e); });
    }
}

void UiEventSystem::Press(Pointer& p, SceneObject* target, PointerEvent& e) {
    p.pressPosition = p.position;
    p.dragging = false;
    p.eligibleForClick = true;
    SceneObject* down = FindHandler<IPointerDownHandler>(target);
    SceneObject* click = FindHandler<IPointerClickHandler>(target);
    // Without a down handler the click handler takes the press, so the press still has an owner.
    // The two can be different objects, such as a down handler on a child and a click handler on
    // its parent, hence the separate p.click.
    p.press = down ? down : click;
    p.click = click;
    p.drag = FindHandler<IDragHandler>(target);

    // The press selects the control it hit, or clears the selection.
    UiControl* control = nullptr;
    // Stops at the nearest enabled control even if it is not interactable. Such a control clears
    // the selection instead of passing it to one further up.
    for (SceneNode* n = target ? &target->Node() : nullptr; n && !control; n = n->Parent())
        if (auto* s = n->Owner().GetComponent<UiControl>(); s && s->IsActiveAndEnabled()) control = s;
    SetSelected(control && control->IsInteractable() ? &control->Owner() : nullptr);

    // The event was built before the press, so the fields set above are copied into it here.
    e.pressPosition = p.pressPosition;
    e.pressed = p.press;
    Send<IPointerDownHandler>(p.press.Get(), [&](IPointerDownHandler& h) { h.PointerPressed(e); });
}

void UiEventSystem::Move(Pointer& p, PointerEvent& e) {
    SceneObject* drag = p.drag.Get();
    if (!drag) return;
    // Measured from the press point, so small steps add up: with a threshold of 10, reports at 4,
    // 8 and 12 pixels start the drag on the third. Once started, moving back does not end it.
    if (!p.dragging && (p.position - p.pressPosition).Magnitude() >= DragThreshold) {
        p.dragging = true;
        e.dragging = true;
        Send<IDragStartHandler>(drag, [&](IDragStartHandler& h) { h.DragStarted(e); });
        // When one object takes both press and drag, the press stays with it and a click can still
        // follow.
        if (p.press.Get() != drag) {
            // The drag takes the pointer away from a different press target: no click.
            Send<IPointerUpHandler>(p.press.Get(), [&](IPointerUpHandler& h) { h.PointerReleased(e); });
            p.press = nullptr;
            p.eligibleForClick = false;
            e.pressed = nullptr;
        }
    }
    // Read from the Ref again, since DragStarted may have destroyed the object. The report that
    // starts a drag also sends the first Dragged.
    if (p.dragging) Send<IDragHandler>(p.drag.Get(), [&](IDragHandler& h) { h.Dragged(e); });
}

void UiEventSystem::Release(Pointer& p, SceneObject* target, PointerEvent& e, bool allowClick) {
    Send<IPointerUpHandler>(p.press.Get(), [&](IPointerUpHandler& h) { h.PointerReleased(e); });
    // The release must lead to the same click handler as the press. Pressing a button's label and
    // releasing on its icon clicks it; releasing on another button does not.
    if (allowClick && p.eligibleForClick && p.click.Get() && FindHandler<IPointerClickHandler>(target) == p.click.Get())
        Send<IPointerClickHandler>(p.click.Get(), [&](IPointerClickHandler& h) { h.PointerClicked(e); });
    if (p.dragging) Send<IDragEndHandler>(p.drag.Get(), [&](IDragEndHandler& h) { h.DragEnded(e); });
    p.press = nullptr;
    p.click = nullptr;
    p.drag = nullptr;
    p.dragging = false;
    p.eligibleForClick = false;
}

void UiEventSystem::RemovePointer(int pointerId) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == pointerId; });
    if (it == pointers_.end()) return;
    // Copied and erased before the handlers run, so they no longer find this pointer and changes
    // they make to the list cannot disturb the record.
    Pointer p = *it;
    pointers_.erase(it);
    PointerEvent e = EventFor(p, nullptr, {});
    if (p.down) Release(p, nullptr, e, false);
    // A null target gives an empty chain, so every object still hovered gets its exit.
    UpdateHover(p, nullptr, e);
}

bool UiEventSystem::IsPointerOverUI(int pointerId) {
    for (const Pointer& p : pointers_)
        if (p.id == pointerId) return Raycast(p.position) != nullptr;
    return false;
}

bool UiEventSystem::IsPointerOverUI() {
    // Positions are copied first, because each Raycast rebuilds the layout and the loop should not
    // depend on pointers_ staying unchanged.
    std::vector<Vector2> positions;
    for (const Pointer& p : pointers_) positions.push_back(p.position);
    return std::any_of(positions.begin(), positions.end(), [&](Vector2 s) { return Raycast(s) != nullptr; });
}

void UiEventSystem::SetSelected(SceneObject* object) {
    SceneObject* previous = selected_.Get();
    // Changed before the refreshes below, as CurrentState reads Selected(): the old control must
    // already find itself unselected.
    selected_ = object;
    for (SceneObject* o : {previous, object})
        if (o && previous != object)
            if (auto* s = o->GetComponent<UiControl>()) s->RefreshState();
}

void UiEventSystem::SetInputEnabled(bool enabled) {
    if (enabled == inputEnabled_) return;
    // Cleared before the pointers are removed, so reports sent by release and exit handlers are
    // ignored and the loop below runs out.
    inputEnabled_ = enabled;
    if (enabled) return;
    while (!pointers_.empty()) RemovePointer(pointers_.front().id);
}

}  // namespace Engine
