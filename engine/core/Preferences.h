#pragma once
#include <string>
#include <string_view>

namespace Engine {

// Stored key-value preferences in "preferences.json" of the data folder. Changes are kept in
// memory until Save (also called on quit), which writes a temporary file and renames it over
// the old one, so an interrupted save never leaves a damaged file.
class Preferences {
public:
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static bool Save();
    // Drops what is in memory; the next read loads the file again (tests, a changed data folder).
    static void Reload();
};

}  // namespace Engine
