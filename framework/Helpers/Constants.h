/*
 * Names layer numbers and combines them into bit masks, where bit n stands for layer n.
 */
#pragma once

namespace KorVane::Helpers {

// Physics layers of scenery and fragments and their masks.
class Constants {
public:
    static constexpr int DYNAMIC_ENVIRONMENT_LAYER = 8;
    static constexpr int STATIC_ENVIRONMENT_LAYER = 9;
    static constexpr int FRAGMENTS_LAYER = 10;

    // Unlike the numbers above, these three are masks: 0x100 | 0x200 | 0x400 gives 0x700.
    static constexpr int ENVIROFRAG_LAYER =
        (1 << DYNAMIC_ENVIRONMENT_LAYER) | (1 << STATIC_ENVIRONMENT_LAYER) | (1 << FRAGMENTS_LAYER);
    static constexpr int DYNAMICFRAG_LAYER = (1 << DYNAMIC_ENVIRONMENT_LAYER) | (1 << FRAGMENTS_LAYER);
    static constexpr int STATICFRAG_LAYER = (1 << STATIC_ENVIRONMENT_LAYER) | (1 << FRAGMENTS_LAYER);
};

// Changing a layer number stops the build here until the expected masks are changed too.
static_assert(Constants::ENVIROFRAG_LAYER == 0x700 && Constants::DYNAMICFRAG_LAYER == 0x500 &&
              Constants::STATICFRAG_LAYER == 0x600);

}  // namespace KorVane::Helpers
