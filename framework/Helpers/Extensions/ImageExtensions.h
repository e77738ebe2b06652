#pragma once
#include "engine/core/Asset.h"

namespace Engine {
class Image;
class Sprite;
}  // namespace Engine

// Sets an image's sprite and sizes its rect (anchors collapsed) to the sprite's aspect.
class ImageExtensions {
public:
    static void SetSpriteMaintainHeight(Engine::Image& image, Engine::AssetRef<Engine::Sprite> sprite);
    static void SetSpriteMaintainWidth(Engine::Image& image, Engine::AssetRef<Engine::Sprite> sprite);
    static void SetSpriteMaintainLongerEdgeLength(Engine::Image& image, Engine::AssetRef<Engine::Sprite> sprite);
};
