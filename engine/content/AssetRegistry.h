#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Asset.h"
#include "engine/core/Reflection.h"

namespace Engine {

// Named assets. Definitions come from assets/data/*.json ({"assets": [{"kind": ..., "name": ...}]})
// and are built on first use; engine modules register loaders for their kinds, reflected
// DataAsset kinds load by their fields. Assets made in code are added directly.
class AssetRegistry {
public:
    using Loader = std::function<std::shared_ptr<Asset>(const nlohmann::json& definition, FieldResolver& resolver)>;

    static void RegisterKind(std::string kind, Loader loader);
    static void Add(std::string name, std::shared_ptr<Asset> asset);
    // Null (with a logged error naming the asset) when it is unknown or of another kind.
    static std::shared_ptr<const Asset> Find(std::string_view name, std::type_index type);
    template <class T>
    static std::shared_ptr<const T> Find(std::string_view name) {
        return std::dynamic_pointer_cast<const T>(Find(name, typeid(T)));
    }
    // Every asset name defined or added, for kinds that list their assets (currencies, ...).
    static std::vector<std::string> NamesOfKind(std::string_view kind);
    static void Clear();
};

}  // namespace Engine
