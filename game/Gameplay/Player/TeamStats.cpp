#include "game/Gameplay/Player/TeamStats.h"

namespace Brakmor {

namespace {
// A kind outside the three (a bad cast) counts nowhere rather than past the array.
bool Known(NPCType type) { return static_cast<std::size_t>(type) < 3; }
}  // namespace

void TeamStats::RegisterKill(NPCType type) {
    if (Known(type)) ++KillCounter[static_cast<std::size_t>(type)];
}

std::uint32_t TeamStats::GetKills(NPCType type) const {
    return Known(type) ? KillCounter[static_cast<std::size_t>(type)] : 0;
}

void TeamStats::FromStream(KorVane::Helpers::DataPersistence::BinaryReader& stream) {
    for (std::uint32_t& counter : KillCounter) counter = stream.ReadUInt32();
}

void TeamStats::ToStream(KorVane::Helpers::DataPersistence::BinaryWriter& stream) const {
    for (std::uint32_t counter : KillCounter) stream.WriteUInt32(counter);
}

}  // namespace Brakmor
