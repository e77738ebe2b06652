#pragma once
#include "engine/core/TypeBuilder.h"

namespace KorVane::Helpers {

// Margins and gaps of a grid, in layout units of its cells.
struct Padding {
    BRAKMOR_RECORD(Padding)

public:
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
    float columns = 0;  // between the cells of a row
    float rows = 0;     // between rows
};

}  // namespace KorVane::Helpers
