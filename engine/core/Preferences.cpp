/*
 * Keeps preferences as one JSON object in memory, loaded from disk the first time a getter, setter
 * or key operation needs it. Those calls reach the object through Data, so changes stay in memory
 * until Save writes the whole object back. Reload empties the cache, which discards unsaved
 * changes and makes the next access read the file again.
 */
#include "engine/core/Preferences.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {
// An empty optional means not loaded yet, which differs from a loaded object without keys. Save
// and Reload depend on that difference.
std::optional<nlohmann::json>& Cache() {
    static std::optional<nlohmann::json> cache;
    return cache;
}

std::string FilePath() { return Application::PersistentDataPath() + "/preferences.json"; }

void KeepBadCopy() {
    std::error_code ec;
    std::filesystem::copy_file(FilePath(), FilePath() + ".bad", std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) Log::Error("cannot keep a copy of the damaged preferences.json: " + ec.message());
}

// Preferences are flat: strings and numbers under keys. Anything nested is dropped while
// parsing, so a hostile file can neither exhaust the stack nor blow up on the next save.
nlohmann::json Load() {
    std::ifstream in(FilePath(), std::ios::binary);
    // A file that cannot be opened, as on a first run, counts as empty and logs nothing.
    if (!in) return nlohmann::json::object();
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    BoundedJson::Result parsed = BoundedJson::Parse(text, 0);
    if (!parsed.Valid() || !parsed.value.is_object()) {
        Log::Error("preferences.json is damaged; starting with empty preferences (kept as preferences.json.bad)");
        KeepBadCopy();
        return nlohmann::json::object();
    }
    if (parsed.tooDeep) {
        Log::Error(
            "preferences.json holds nested values, which are not preferences; they are dropped and the other "
            "keys kept (the file as it was is kept as preferences.json.bad)");
        // The copy is taken now because the next Save replaces the file with the reduced data.
        KeepBadCopy();
    }
    // The value is a member of a local, so without std::move it would be copied.
    return std::move(parsed.value);
}

nlohmann::json& Data() {
    auto& cache = Cache();
    if (!cache) cache = Load();
    return *cache;
}

// The check is a pointer to one of the JSON type tests. A missing key or a value of another type
// gives the fallback instead of an exception from get.
template <class T, class Check>
T Get(std::string_view key, T fallback, Check is) {
    const auto& d = Data();
    auto it = d.find(std::string(key));
    if (it == d.end() || !((*it).*is)()) return fallback;
    return it->template get<T>();
}
}  // namespace

// A number stored as 2.0 is not an integer to this test and gives the fallback, while GetFloat
// accepts both kinds.
int Preferences::GetInt(std::string_view key, int fallback) {
    return Get<int>(key, fallback, &nlohmann::json::is_number_integer);
}
float Preferences::GetFloat(std::string_view key, float fallback) {
    return Get<float>(key, fallback, &nlohmann::json::is_number);
}
std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    return Get<std::string>(key, std::string(fallback), &nlohmann::json::is_string);
}
// Creates the key or replaces its value, even one of another type.
void Preferences::SetInt(std::string_view key, int value) { Data()[std::string(key)] = value; }
void Preferences::SetFloat(std::string_view key, float value) { Data()[std::string(key)] = value; }
void Preferences::SetString(std::string_view key, std::string_view value) {
    Data()[std::string(key)] = std::string(value);
}
bool Preferences::HasKey(std::string_view key) { return Data().contains(std::string(key)); }
void Preferences::DeleteKey(std::string_view key) { Data().erase(std::string(key)); }
// Stores an empty object instead of clearing the cache, which would bring the old keys back from
// disk on the next access.
void Preferences::DeleteAll() { Data() = nlohmann::json::object(); }

bool Preferences::Save() {
    // With nothing loaded there can be no changes, so the file is left alone and the call
    // succeeds.
    if (!Cache()) return true;
    return AtomicFile::Write(FilePath(), Cache()->dump(2));
}

void Preferences::Reload() { Cache().reset(); }

}  // namespace Engine
