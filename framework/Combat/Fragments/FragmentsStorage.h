#pragma once
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace KorVane::Combat::Fragments {

// The place of a level cell's loose fragments: fragments shot loose are re-parented under
// its node. Registering, watching and freezing them joins with the fragment kinds.
class FragmentsStorage : public Engine::Component {
    BRAKMOR_REFLECTED(FragmentsStorage, Engine::Component)
};

}  // namespace KorVane::Combat::Fragments
