#pragma once
#include "engine/ui/PointerEvent.h"

namespace Engine {

// Interfaces a component implements to receive pointer events. The event system sends each
// event to the nearest object, from the one under the pointer up its parents, that has an
// enabled component implementing the interface, and to every such component on that object.

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void PointerEntered(const PointerEvent& e) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void PointerExited(const PointerEvent& e) = 0;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void PointerPressed(const PointerEvent& e) = 0;
};

// Sent to the object that took the press, wherever the pointer is released.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void PointerReleased(const PointerEvent& e) = 0;
};

// Released over the object that took the press, without a drag taking it away.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void PointerClicked(const PointerEvent& e) = 0;
};

class IDragStartHandler {
public:
    virtual ~IDragStartHandler() = default;
    virtual void DragStarted(const PointerEvent& e) = 0;
};

// The object found at the press that implements this receives the drag once the pointer
// moved past the event system's drag threshold.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void Dragged(const PointerEvent& e) = 0;
};

class IDragEndHandler {
public:
    virtual ~IDragEndHandler() = default;
    virtual void DragEnded(const PointerEvent& e) = 0;
};

}  // namespace Engine
