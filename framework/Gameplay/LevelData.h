#pragma once
#include <cstdint>

#include "framework/Helpers/DataPersistence/IDataPersistence.h"

namespace KorVane::Gameplay {

// The stored result of one completed level.
class LevelData : public Helpers::DataPersistence::IDataPersistence {
public:
    // The stars byte is in files written by versions above this.
    static constexpr int STARS_SINCE_VERSION = 37;

    LevelData() = default;
    LevelData(std::int32_t highscore, std::uint8_t stars) : Highscore(highscore), Stars(stars) {}
    // From another record, or the defaults for none.
    explicit LevelData(const LevelData* other) {
        if (other) CopyFrom(*other);
    }
    LevelData(const LevelData&) = default;
    LevelData& operator=(const LevelData&) = default;

    std::int32_t Highscore = 0;
    std::uint8_t Stars = 0;

    void CopyFrom(const LevelData& other) {
        Highscore = other.Highscore;
        Stars = other.Stars;
    }
    // Keeps the better of each; true when either grew.
    bool SaveLevelResult(std::int32_t highscore, std::uint8_t stars);
    void ForceSaveLevelResult(std::int32_t highscore, std::uint8_t stars) {
        Highscore = highscore;
        Stars = stars;
    }

    void FromStream(Helpers::DataPersistence::BinaryReader& stream) override;
    void ToStream(Helpers::DataPersistence::BinaryWriter& stream) const override;
};

}  // namespace KorVane::Gameplay
