#pragma once
#include <memory>
#include <string>

namespace Engine {

// Something loaded once and shared by name: a mesh, material, texture, sprite, font, clip
// or data asset. Kinds derive from it; fields refer to them as AssetRef<Kind>.
class Asset {
public:
    virtual ~Asset() = default;
    const std::string& AssetName() const { return assetName_; }
    void SetAssetName(std::string name) { assetName_ = std::move(name); }

private:
    std::string assetName_;
};

template <class T>
using AssetRef = std::shared_ptr<const T>;

}  // namespace Engine
