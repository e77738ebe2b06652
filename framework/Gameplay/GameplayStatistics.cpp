/*
 * Stores the two lifetime counters as 32-bit integers in a fixed order, the second being read only
 * from newer files.
 */
#include "framework/Gameplay/GameplayStatistics.h"

#include "framework/Helpers/DataPersistence/DataHandler.h"

namespace KorVane::Gameplay {

void GameplayStatistics::FromStream(Helpers::DataPersistence::BinaryReader& stream) {
    TotalNoOfLevelsPlayed = stream.ReadInt32();
    // A version 91 file lacks this value, so the counter stays as it is; a negative stored count
    // becomes 0.
    if (Helpers::DataPersistence::DataHandler::FileVersion > WON_WITHOUT_AD_SINCE_VERSION)
        SetLevelsWonWithoutAdCounter(stream.ReadInt32());
}

void GameplayStatistics::ToStream(Helpers::DataPersistence::BinaryWriter& stream) const {
    stream.WriteInt32(TotalNoOfLevelsPlayed);
    stream.WriteInt32(levelsWonWithoutAdCounter_);
}

}  // namespace KorVane::Gameplay
