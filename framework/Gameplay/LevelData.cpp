/*
 * Merges a new result into a stored level record, and reads or writes that record as a 32-bit
 * score followed by one stars byte.
 */
#include "framework/Gameplay/LevelData.h"

#include "framework/Helpers/DataPersistence/DataHandler.h"

namespace KorVane::Gameplay {

bool LevelData::SaveLevelResult(std::int32_t highscore, std::uint8_t stars) {
    bool grew = false;
    if (highscore > Highscore) {
        Highscore = highscore;
        grew = true;
    }
    if (stars > Stars) {
        Stars = stars;
        grew = true;
    }
    return grew;
}

void LevelData::FromStream(Helpers::DataPersistence::BinaryReader& stream) {
    Highscore = stream.ReadInt32();
    // Files of version 37 or lower hold no stars byte; Stars then keeps the value it had.
    if (Helpers::DataPersistence::DataHandler::FileVersion > STARS_SINCE_VERSION) Stars = stream.ReadByte();
}

void LevelData::ToStream(Helpers::DataPersistence::BinaryWriter& stream) const {
    stream.WriteInt32(Highscore);
    stream.WriteByte(Stars);
}

}  // namespace KorVane::Gameplay
