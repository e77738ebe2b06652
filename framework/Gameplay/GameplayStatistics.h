#pragma once
#include <algorithm>
#include <cstdint>

#include "framework/Helpers/DataPersistence/IDataPersistence.h"

namespace KorVane::Gameplay {

// Lifetime counters of "game.dat".
class GameplayStatistics : public Helpers::DataPersistence::IDataPersistence {
public:
    // The wins-without-an-ad counter is in files written by versions above this.
    static constexpr int WON_WITHOUT_AD_SINCE_VERSION = 91;

    std::int32_t TotalNoOfLevelsPlayed = 0;

    std::int32_t LevelsWonWithoutAdCounter() const { return levelsWonWithoutAdCounter_; }
    void SetLevelsWonWithoutAdCounter(std::int32_t value) { levelsWonWithoutAdCounter_ = std::max(value, 0); }

    void FromStream(Helpers::DataPersistence::BinaryReader& stream) override;
    void ToStream(Helpers::DataPersistence::BinaryWriter& stream) const override;

private:
    std::int32_t levelsWonWithoutAdCounter_ = 0;
};

}  // namespace KorVane::Gameplay
