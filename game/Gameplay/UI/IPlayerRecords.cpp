/*
 * Holds one registered implementation as a bare pointer, which its owner must unregister before
 * destroying it, and falls back to a shared PlayerRecords.
 */
#include "game/Gameplay/UI/IPlayerRecords.h"

#include "game/Gameplay/UI/PlayerRecords.h"

namespace Brakmor {

namespace {
IPlayerRecords*& Slot() {
    static IPlayerRecords* slot = nullptr;
    return slot;
}
}  // namespace

IPlayerRecords* IPlayerRecords::Current() {
    static PlayerRecords scenes;
    return Slot() ? Slot() : &scenes;
}

void IPlayerRecords::Register(IPlayerRecords& records) { Slot() = &records; }

void IPlayerRecords::Unregister(IPlayerRecords& records) {
    // A later registration stays in place when an earlier one is withdrawn.
    if (Slot() == &records) Slot() = nullptr;
}

}  // namespace Brakmor
