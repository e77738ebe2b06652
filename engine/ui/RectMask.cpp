#include "engine/ui/RectMask.h"

namespace Engine {

BRAKMOR_REFLECT(RectMask) {}

}  // namespace Engine
