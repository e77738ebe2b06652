#pragma once
#include "engine/core/TypeBuilder.h"
#include "framework/Helpers/DataPersistence/IDataPersistence.h"
#include "framework/Helpers/Singleton.h"
#include "game/Gameplay/Player/GameplayStats.h"

namespace Brakmor {

// The player's lifetime kill statistics, kept in "playerStats.dat" (made on first use).
class PlayerStats : public KorVane::Helpers::Singleton<PlayerStats>,
                    public KorVane::Helpers::DataPersistence::IDataPersistence {
    BRAKMOR_REFLECTED(PlayerStats, Engine::Component)

public:
    static constexpr const char* PERSISTENT_DATA_FILE_NAME = "playerStats.dat";
    // Files of this version and older hold no counters the game can read.
    static constexpr int LAST_VERSION_WITHOUT_COUNTERS = 37;

    ::Brakmor::GameplayStats GameplayStats;

    // Zeroes the counters (saved with the next save); outside play the file is deleted.
    void ResetPlayerStats();
    bool Save() const;

    void FromStream(KorVane::Helpers::DataPersistence::BinaryReader& stream) override;
    void ToStream(KorVane::Helpers::DataPersistence::BinaryWriter& stream) const override;

    void OnCreate() override;
    void OnDestroy() override;
    void OnPause(bool paused) override;
    void OnQuit() override;
};

}  // namespace Brakmor
