/*
 * Builds named assets from the JSON files of the data folder when they are first asked for, and
 * remembers the results. Find looks among the built assets, then has the folder scanned once, then
 * gives the definition to Build, which fills the asset through a registered loader or the type's
 * reflected fields. References inside a definition come back to Find through AssetResolver, so
 * builds nest, and the set of names being built stops cycles and overlong chains. The shared state
 * has no lock, so calls must not overlap across threads.
 */
#include "engine/content/AssetRegistry.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/Content.h"
#include "engine/content/ContentFile.h"
#include "engine/content/Templates.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {
// The file is kept beside the parsed entry because the build happens later, and its errors should
// still say where the asset came from.
struct Definition {
    nlohmann::json json;
    std::string file;
};

// Assets being built refer to others, which are built inside; the chain stays off the limits
// of the stack.
constexpr size_t MAX_CHAIN = 32;

// The members live for different spans: kinds outlasts Clear, definitions is filled by Scan, and
// building holds the names whose Build is still on the stack. A null in built records an asset
// that failed.
struct RegistryState {
    std::map<std::string, AssetRegistry::Loader, std::less<>> kinds;
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> built;
    std::map<std::string, Definition, std::less<>> definitions;
    std::set<std::string, std::less<>> building;
    bool scanned = false;
};
RegistryState& S() {
    // Created on first use, so a kind can be registered even during static initialisation.
    static RegistryState s;
    return s;
}

void Scan() {
    RegistryState& s = S();
    if (s.scanned) return;
    // Set before anything is read, so a missing folder or a bad file is not tried again until
    // Clear.
    s.scanned = true;
    const std::filesystem::path folder = Content::Root() + "/data";
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory order is unspecified; sorting makes the choice of the first of two equal names the
    // same on every run.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        const std::string file = path.string();
        std::string error;
        std::optional<nlohmann::json> parsed = ContentFile::Read(file, error);
        if (!parsed) {
            Log::Error(error);
            continue;
        }
        nlohmann::json& root = *parsed;
        // A file holds either an "assets" array or one asset as its root object.
        const nlohmann::json* list = root.is_object() && root.contains("assets") ? &root["assets"] : nullptr;
        std::vector<nlohmann::json> entries;
        if (list && list->is_array()) {
            entries.assign(list->begin(), list->end());
        } else if (root.is_object() && root.contains("kind")) {
            entries.push_back(root);
        } else {
            Log::Error(file + ": expected {\"assets\": [...]}");
            continue;
        }
        for (auto& e : entries) {
            // Build and NamesOfKind read "kind" without checking it again, so entries that fail
            // here must not get into definitions.
            if (!e.is_object() || !e.contains("kind") || !e["kind"].is_string() || !e.contains("name") ||
                !e["name"].is_string()) {
                Log::Error(file + ": every asset needs a \"kind\" and a \"name\"");
                continue;
            }
            const std::string name = e["name"].get<std::string>();
            if (s.definitions.count(name)) {
                Log::Error(file + ": asset '" + name + "' is defined twice; the first definition is kept");
                continue;
            }
            s.definitions.emplace(name, Definition{std::move(e), file});
        }
    }
}

// Assets refer to templates and other assets, never to scene objects.
class AssetResolver : public FieldResolver {
public:
    AssetResolver(std::string file, std::string asset) : file_(std::move(file)), asset_(std::move(asset)) {}
    std::string field;
    bool failed = false;

    SceneObject* ObjectById(long) override { return nullptr; }
    const Template* TemplateByName(std::string_view name) override { return Templates::Find(name); }
    std::shared_ptr<const Asset> AssetByName(std::string_view name, std::type_index type) override {
        return AssetRegistry::Find(name, type);
    }
    void Defer(std::function<void()> fixup) override { fixups_.push_back(std::move(fixup)); }
    // Logs and returns instead of throwing, so the fields after a bad one are still read.
    void Error(std::string_view message) override {
        failed = true;
        Log::Error(file_ + ": asset '" + asset_ + "'" + (field.empty() ? "" : ", field '" + field + "'") + ": " +
                   std::string(message));
    }
    void RunFixups() {
        // Taken out first, so that a fixup which calls Defer cannot grow the vector being walked.
        auto list = std::move(fixups_);
        for (auto& f : list) f();
    }

private:
    std::string file_, asset_;
    std::vector<std::function<void()>> fixups_;
};

// Gives null for an unknown kind or when something throws. An unknown field is only logged, and
// the asset is kept with its other fields.
std::shared_ptr<Asset> Build(const std::string& name, const Definition& def) {
    const std::string kind = def.json["kind"].get<std::string>();
    AssetResolver resolver(def.file, name);
    std::shared_ptr<Asset> asset;
    // Codecs check types; the loaders of engine modules' kinds may not, and a throw must not
    // reach the game: it is the asset's error.
    try {
        // A registered loader takes precedence over a reflected type of the same name.
        if (auto it = S().kinds.find(kind); it != S().kinds.end()) {
            asset = it->second(def.json, resolver);
        } else if (const TypeInfo* type = TypeRegistry::Find(kind); type && type->createAsset) {
            asset = type->createAsset();
            for (const auto& [key, value] : def.json.items()) {
                if (key == "kind" || key == "name") continue;
                resolver.field = key;
                const FieldInfo* f = type->FindField(key);
                if (!f) {
                    resolver.Error("unknown field of " + kind);
                    continue;
                }
                f->read(asset.get(), value, resolver);
            }
            // Cleared so that an error from a fixup is not blamed on the last field read.
            resolver.field.clear();
        } else {
            resolver.Error("unknown asset kind '" + kind + "'");
            return nullptr;
        }
        // Runs once the fields are filled, and inside the try so that a throwing fixup also
        // becomes the asset's error.
        resolver.RunFixups();
    } catch (const std::exception& e) {
        resolver.Error(std::string("unreadable: ") + e.what());
        return nullptr;
    }
    if (asset) asset->SetAssetName(name);
    return asset;
}
}  // namespace

void AssetRegistry::RegisterKind(std::string kind, Loader loader) { S().kinds[std::move(kind)] = std::move(loader); }

// Find looks at built assets first, so one added here hides a definition of the same name, and a
// second Add replaces the first.
void AssetRegistry::Add(std::string name, std::shared_ptr<Asset> asset) {
    if (asset) asset->SetAssetName(name);
    S().built[std::move(name)] = std::move(asset);
}

// The type plays no part in the lookup: a name stands for one asset across all kinds.
std::shared_ptr<const Asset> AssetRegistry::Find(std::string_view name, std::type_index) {
    RegistryState& s = S();
    if (auto it = s.built.find(name); it != s.built.end()) return it->second;
    Scan();
    auto def = s.definitions.find(name);
    if (def == s.definitions.end()) {
        Log::Error("no asset named '" + std::string(name) + "'");
        return nullptr;
    }
    // A name still in this set is being built further up the stack. If A refers to B and B to A,
    // the second request for A ends here with null.
    if (s.building.count(name)) {
        Log::Error(def->second.file + ": asset '" + std::string(name) + "' refers to itself");
        return nullptr;
    }
    // With 32 builds open, a 33rd inside them is refused. Assets already built were returned above
    // and do not count.
    if (s.building.size() >= MAX_CHAIN) {
        // Not remembered as built: a shorter chain may still reach it.
        Log::Error(def->second.file + ": asset '" + std::string(name) + "' is reached through more than " +
                   std::to_string(MAX_CHAIN) + " assets referring to each other");
        return nullptr;
    }
    s.building.insert(std::string(name));
    // Nested calls of Find may add to built meanwhile, but def stays valid: the scan is done, and
    // map entries do not move.
    auto asset = Build(def->first, def->second);
    s.building.erase(s.building.find(name));
    // A failed build is stored as null, so later requests return null at once without building or
    // logging again.
    s.built[std::string(name)] = asset;
    return asset;
}

// Names come out sorted, as the map is ordered. Assets that were only given to Add are not listed.
std::vector<std::string> AssetRegistry::NamesOfKind(std::string_view kind) {
    Scan();
    std::vector<std::string> names;
    for (const auto& [name, def] : S().definitions)
        if (def.json["kind"] == kind) names.push_back(name);
    return names;
}

// Registered kinds stay, and the next lookup that needs definitions scans the folder again. Assets
// still held elsewhere live on through their shared pointers.
void AssetRegistry::Clear() {
    RegistryState& s = S();
    s.built.clear();
    s.definitions.clear();
    s.building.clear();
    s.scanned = false;
}

}  // namespace Engine
