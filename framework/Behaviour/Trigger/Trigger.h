#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/TypeBuilder.h"

namespace KorVane::Behaviour {

// Decides when the actions on its object run. Every activation raises TriggerAction (bound in
// the scene) and then EventTrigger (code and the object's actions).
class Trigger : public Engine::Component {
    BRAKMOR_REFLECTED(Trigger, Engine::Component)

public:
    // The object's actions subscribe themselves when they are created.
    bool AutoRegisterExecutablesInObject = true;
    Engine::Event<> TriggerAction;
    Engine::Event<> EventTrigger;

    // Also called by name ("Activate").
    virtual void Activate();

    bool WasTriggered() const { return wasTriggered; }

protected:
    bool wasTriggered = false;
};

}  // namespace KorVane::Behaviour
