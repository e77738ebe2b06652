#pragma once
#include <string>

#include "framework/Helpers/DataPersistence/IDataPersistence.h"

namespace KorVane::Helpers::DataPersistence {

// Saves, loads and deletes persisted objects by file name in the persistent data folder.
// Every file is the writer's version code (int32, little-endian) followed by the payload.
// Saves replace the file atomically; a file that fails to load is copied to "<name>.bad"
// so the next save cannot erase the only trace of it.
class DataHandler {
public:
    // The version word of the file opened last, set just before its reader runs.
    static inline int FileVersion = 0;

    static bool SaveToFile(const std::string& fileName, const IDataPersistence& objToSave);
    // False for a missing file (no message, the object untouched) and for a damaged one
    // (logged; fields read before the damage keep their new values).
    static bool LoadFromFile(const std::string& fileName, IDataPersistence& objToLoad);
    static bool DeleteFile(const std::string& fileName);

    static std::string PathOf(const std::string& fileName);
};

}  // namespace KorVane::Helpers::DataPersistence
