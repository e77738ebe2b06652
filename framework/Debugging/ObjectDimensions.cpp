/*
 * Registers the type with an empty field list, as it holds no data.
 */
#include "framework/Debugging/ObjectDimensions.h"

namespace KorVane::Debugging {

BRAKMOR_REFLECT(ObjectDimensions) {}

}  // namespace KorVane::Debugging
