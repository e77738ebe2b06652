#include "game/Gameplay/UI/IPlayerRecords.h"

namespace Brakmor {

namespace {
IPlayerRecords*& Slot() {
    static IPlayerRecords* slot = nullptr;
    return slot;
}
}  // namespace

IPlayerRecords* IPlayerRecords::Current() { return Slot(); }

void IPlayerRecords::Register(IPlayerRecords& records) { Slot() = &records; }

void IPlayerRecords::Unregister(IPlayerRecords& records) {
    if (Slot() == &records) Slot() = nullptr;
}

}  // namespace Brakmor
