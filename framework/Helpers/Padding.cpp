/*
 * Registers the four margins and two gaps of a grid for reflection, each under its member's own
 * name.
 */
#include "framework/Helpers/Padding.h"

namespace KorVane::Helpers {

BRAKMOR_REFLECT(Padding) {
    type.Field("left", &Padding::left)
        .Field("right", &Padding::right)
        .Field("top", &Padding::top)
        .Field("bottom", &Padding::bottom)
        .Field("columns", &Padding::columns)
        .Field("rows", &Padding::rows);
}

}  // namespace KorVane::Helpers
