/*
 * Links an action to the triggers found beside it at creation.
 */
#include "framework/Behaviour/Executable/Executable.h"

#include "engine/core/SceneObject.h"
#include "framework/Behaviour/Trigger/Trigger.h"

namespace KorVane::Behaviour {

BRAKMOR_REFLECT(Executable) {}

void Executable::OnCreate() {
    std::vector<Trigger*> found;
    Owner().GetComponents(found);
    triggers.assign(found.begin(), found.end());
    for (Trigger* t : found)
        if (t->AutoRegisterExecutablesInObject)
            subscriptions_.push_back(t->EventTrigger.SubscribeScoped([this] { Activate(); }));
}

// The trigger callbacks hold a bare this, so they must end before the component does.
void Executable::OnDestroy() { subscriptions_.clear(); }

}  // namespace KorVane::Behaviour
