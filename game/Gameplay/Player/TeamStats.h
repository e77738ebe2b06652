#pragma once
#include <array>
#include <cstdint>

#include "framework/Helpers/DataPersistence/IDataPersistence.h"
#include "game/Gameplay/NPCs/NPCType.h"

namespace Brakmor {

// Kills of one team by kind (Human, Vehicle, Structure); the counters wrap like the stored uint32.
class TeamStats : public KorVane::Helpers::DataPersistence::IDataPersistence {
public:
    std::array<std::uint32_t, 3> KillCounter{};

    std::uint32_t TotalKills() const { return KillCounter[0] + KillCounter[1] + KillCounter[2]; }
    void RegisterKill(NPCType type);
    std::uint32_t GetKills(NPCType type) const;
    void Reset() { KillCounter = {}; }

    void FromStream(KorVane::Helpers::DataPersistence::BinaryReader& stream) override;
    void ToStream(KorVane::Helpers::DataPersistence::BinaryWriter& stream) const override;
};

}  // namespace Brakmor
