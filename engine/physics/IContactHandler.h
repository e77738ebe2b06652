#pragma once

namespace Engine {

class Collider;
struct Contact;

// Implemented by components that hear about the contacts and triggers of the colliders on
// their object (and of the colliders of the rigid body on it). The physics world calls these
// after each step, on components that are not destroyed.
class IContactHandler {
public:
    virtual void OnContactBegin(const Contact&) {}
    virtual void OnContactStay(const Contact&) {}
    virtual void OnContactEnd(const Contact&) {}
    virtual void OnTriggerBegin(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerEnd(Collider&) {}

protected:
    ~IContactHandler() = default;
};

}  // namespace Engine
