/*
 * Loads the lifetime counters when the registered singleton is created and saves them on pause,
 * quit and destruction. DataHandler does the file work and is handed this object, whose stream
 * methods carry the counters.
 */
#include "game/Gameplay/Player/PlayerStats.h"

#include "engine/core/Application.h"
#include "framework/Helpers/DataPersistence/DataHandler.h"

namespace Brakmor {

using KorVane::Helpers::DataPersistence::DataHandler;

BRAKMOR_REFLECT(PlayerStats) {}

void PlayerStats::OnCreate() {
    Singleton::OnCreate();
    // A duplicate instance must neither load nor, in the hooks below, write its own counters over
    // the file.
    if (!IsRegisteredInstance()) return;
    DataHandler::LoadFromFile(PERSISTENT_DATA_FILE_NAME, *this);
}

void PlayerStats::OnDestroy() {
    // Saved before the base class tears the singleton down, while the registration can still be
    // checked.
    if (IsRegisteredInstance()) Save();
    Singleton::OnDestroy();
}

void PlayerStats::OnPause(bool paused) {
    if (paused && IsRegisteredInstance()) Save();
}

void PlayerStats::OnQuit() {
    if (IsRegisteredInstance()) Save();
}

bool PlayerStats::Save() const { return DataHandler::SaveToFile(PERSISTENT_DATA_FILE_NAME, *this); }

void PlayerStats::ResetPlayerStats() {
    if (Engine::Application::IsPlaying())
        GameplayStats.Reset();
    else
        DataHandler::DeleteFile(PERSISTENT_DATA_FILE_NAME);
}

void PlayerStats::FromStream(KorVane::Helpers::DataPersistence::BinaryReader& stream) {
    // A version 37 file leaves the counters as they are; version 38 is read.
    if (DataHandler::FileVersion > LAST_VERSION_WITHOUT_COUNTERS) GameplayStats.FromStream(stream);
}

void PlayerStats::ToStream(KorVane::Helpers::DataPersistence::BinaryWriter& stream) const {
    GameplayStats.ToStream(stream);
}

}  // namespace Brakmor
