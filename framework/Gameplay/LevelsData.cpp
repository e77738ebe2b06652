/*
 * Keeps level results in a vector and stores them as a count followed by the records. Both save
 * calls reach their record through Entry, which grows the vector on demand, while GetLevelData
 * only looks. Loading needs DataHandler to have set FileVersion first, because the version decides
 * how large a record is taken to be.
 */
#include "framework/Gameplay/LevelsData.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "framework/Helpers/DataPersistence/DataHandler.h"

namespace KorVane::Gameplay {

// The pointer leads into the vector, so it holds only until a save adds levels or a load replaces
// them.
const LevelData* LevelsData::GetLevelData(int levelNumber) const {
    if (levelNumber < 1 || levelNumber > Count()) return nullptr;
    return &levels_[static_cast<size_t>(levelNumber - 1)];
}

LevelData* LevelsData::Entry(int levelNumber) {
    if (levelNumber < 1) {
        Engine::Log::Warning("level result for level " + std::to_string(levelNumber) + " ignored");
        return nullptr;
    }
    // With 3 entries, a result for level 7 grows the vector to 7: levels 4 to 6 get default
    // records and index 6 is returned.
    if (Count() < levelNumber) levels_.resize(static_cast<size_t>(levelNumber));
    return &levels_[static_cast<size_t>(levelNumber - 1)];
}

bool LevelsData::SaveLevelResult(int levelNumber, std::int32_t highscore, std::uint8_t stars) {
    LevelData* entry = Entry(levelNumber);
    return entry && entry->SaveLevelResult(highscore, stars);
}

void LevelsData::ForceSaveLevelResult(int levelNumber, std::int32_t highscore, std::uint8_t stars) {
    if (LevelData* entry = Entry(levelNumber)) entry->ForceSaveLevelResult(highscore, stars);
}

void LevelsData::FromStream(Helpers::DataPersistence::BinaryReader& stream) {
    levels_.clear();
    // The comparison is strict: a file of exactly that version counts as having no stars.
    const bool hasStars = Helpers::DataPersistence::DataHandler::FileVersion > LevelData::STARS_SINCE_VERSION;
    const std::size_t count = stream.ReadCount();
    // A damaged count must not decide how much memory is taken.
    levels_.reserve(std::min(count, stream.MaxItemsLeft(hasStars ? 5 : 4)) + 10);
    for (std::size_t i = 0; i < count; ++i) {
        // Whole records only: a cut inside one keeps the ones before it.
        LevelData level;
        level.FromStream(stream);
        levels_.push_back(level);
    }
}

void LevelsData::ToStream(Helpers::DataPersistence::BinaryWriter& stream) const {
    stream.WriteInt32(Count());
    for (const LevelData& level : levels_) level.ToStream(stream);
}

}  // namespace KorVane::Gameplay
