#pragma once
#include "engine/content/DataAsset.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"

namespace KorVane::Wallet {

// One currency, declared in assets/data: its icon and colours.
class Currency : public Engine::DataAsset {
    BRAKMOR_REFLECTED(Currency, Engine::DataAsset)

public:
    Engine::AssetRef<Engine::Sprite> Icon;
    Engine::Color Color{1, 1, 1, 1};
    Engine::Color PriceColor{1, 0, 0, 1};

    // A random hue at saturation 0.3; the price colour halfway to opaque red.
    void SetRandomColor();
};

}  // namespace KorVane::Wallet
