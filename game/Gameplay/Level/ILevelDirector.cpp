/*
 * Holds the registered level director in a single function-local slot; registering replaces the
 * holder, and unregistering clears the slot only for its current holder.
 */
#include "game/Gameplay/Level/ILevelDirector.h"

#include "engine/core/Ref.h"

namespace Brakmor {

namespace {
Engine::Ref<ILevelDirector>& Slot() {
    static Engine::Ref<ILevelDirector> slot;
    return slot;
}
}  // namespace

ILevelDirector* ILevelDirector::Current() { return Slot().Get(); }

void ILevelDirector::Register(ILevelDirector& director) { Slot() = &director; }

void ILevelDirector::Unregister(ILevelDirector& director) {
    if (Slot().Get() == &director) Slot().Reset();
}

}  // namespace Brakmor
