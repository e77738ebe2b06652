/*
 * Passes each flip of the shared clock on to the listed objects, skipping empty entries.
 */
#include "framework/Behaviour/Executable/ObjectsFlicker.h"

namespace KorVane::Behaviour {

BRAKMOR_REFLECT(ObjectsFlicker) {
    type.Field("Objects", &ObjectsFlicker::Objects).Field("FlickerDelay", &ObjectsFlicker::FlickerDelay);
}

void ObjectsFlicker::SwitchObjectsActive() {
    for (const auto& object : Objects)
        if (object) object->SetActive(isOn);
}

}  // namespace KorVane::Behaviour
