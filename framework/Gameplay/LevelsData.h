#pragma once
#include <cstdint>
#include <vector>

#include "framework/Gameplay/LevelData.h"

namespace KorVane::Gameplay {

// Results of the completed levels; level n is entry n - 1, so the count is the number of
// completed levels.
class LevelsData : public Helpers::DataPersistence::IDataPersistence {
public:
    int Count() const { return static_cast<int>(levels_.size()); }
    // Null when n is not a completed level.
    const LevelData* GetLevelData(int levelNumber) const;
    // Pads with default results up to level n, then keeps the better of each; true when
    // either grew. A level number below 1 changes nothing and gives false.
    bool SaveLevelResult(int levelNumber, std::int32_t highscore, std::uint8_t stars);
    void ForceSaveLevelResult(int levelNumber, std::int32_t highscore, std::uint8_t stars);

    void FromStream(Helpers::DataPersistence::BinaryReader& stream) override;
    void ToStream(Helpers::DataPersistence::BinaryWriter& stream) const override;

private:
    LevelData* Entry(int levelNumber);

    std::vector<LevelData> levels_;
};

}  // namespace KorVane::Gameplay
