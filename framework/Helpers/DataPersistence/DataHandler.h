#pragma once
#include <string>

#include "framework/Helpers/DataPersistence/IDataPersistence.h"

namespace KorVane::Helpers::DataPersistence {

struct SaveTally {
    int succeeded = 0;
    int failed = 0;
};

// Saves, loads and deletes persisted objects by file name in the persistent data folder.
// Every file is the writer's version code (int32, little-endian) followed by the payload.
// Saves replace the file atomically; a file that fails to load is copied to "<name>.bad"
// so the next save cannot erase the only trace of it. The first save that fails after a
// good one also puts one error line on screen: the player must learn that progress is not kept.
class DataHandler {
public:
    // The version word of the file opened last, set just before its reader runs.
    static inline int FileVersion = 0;

    // Saves of this process so far; the executable fails a run whose saves all failed.
    static SaveTally Tally() { return tally_; }

    static bool SaveToFile(const std::string& fileName, const IDataPersistence& objToSave);
    // False for a missing file (no message, the object untouched) and for a damaged one
    // (logged; fields read before the damage keep their new values).
    static bool LoadFromFile(const std::string& fileName, IDataPersistence& objToLoad);
    static bool DeleteFile(const std::string& fileName);

    static std::string PathOf(const std::string& fileName);

    // Whether a file can be created in the data folder (creating the folder if need be), so
    // a start-up can tell the player before the first save fails. Reported like a failed save.
    static bool CheckFolderWritable();

private:
    static void ReportCannotSave(const std::string& reason);

    static inline SaveTally tally_;
    static inline bool cannotSaveShown_ = false;
};

}  // namespace KorVane::Helpers::DataPersistence
