/*
 * Filters the physics callbacks by layer, activates on enter or stay, and keeps a list of the
 * colliders that were let in so that exits can be matched.
 */
#include "framework/Behaviour/Trigger/OnTrigger.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "framework/Helpers/Extensions/LayerMaskExtensions.h"

namespace KorVane::Behaviour {

BRAKMOR_REFLECT(OnTrigger) {
    type.Field("TriggerLayerMask", &OnTrigger::TriggerLayerMask)
        .Field("UseOnTriggerStay", &OnTrigger::UseOnTriggerStay);
}

bool OnTrigger::InMask(const Engine::Collider& other) const {
    return LayerMaskExtensions::Contains(static_cast<std::uint32_t>(TriggerLayerMask), other.Owner().Layer());
}

void OnTrigger::OnTriggerBegin(Engine::Collider& other) {
    // A collider refused here is never listed, so its end raises no exit event.
    if (!InMask(other)) return;
    inside_.push_back(&other);
    Activate();
}

void OnTrigger::OnTriggerStay(Engine::Collider& other) {
    if (UseOnTriggerStay && InMask(other)) Activate();
}

void OnTrigger::OnTriggerEnd(Engine::Collider& other) {
    const auto it = std::find(inside_.begin(), inside_.end(), &other);
    if (it == inside_.end()) return;
    // Removed before the events are raised, so handlers read a ColliderCounter() without the
    // leaver.
    inside_.erase(it);
    TriggerExitEvent.Invoke();
    TriggerExitAction.Invoke();
    if (inside_.empty()) {
        TriggerExitAndEmptyEvent.Invoke();
        TriggerExitAndEmptyAction.Invoke();
    }
}

}  // namespace KorVane::Behaviour
