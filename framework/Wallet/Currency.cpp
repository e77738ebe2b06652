/*
 * Exposes a currency's icon and colours to content and can generate a matching pair of colours.
 */
#include "framework/Wallet/Currency.h"

#include "engine/core/Random.h"

namespace KorVane::Wallet {

BRAKMOR_REFLECT(Currency) {
    type.Field("Icon", &Currency::Icon);
    type.Field("Color", &Currency::Color);
    type.Field("PriceColor", &Currency::PriceColor);
}

void Currency::SetRandomColor() {
    Color = Engine::Random::ColorHSV(0, 1, 0.3f, 0.3f, 0, 1, 1, 1);
    const Engine::Color red{1, 0, 0, 1};
    // For example, (0.7, 0.84, 1) gives a price colour of (0.85, 0.42, 0.5).
    PriceColor = Color + (red - Color) * 0.5f;
}

}  // namespace KorVane::Wallet
