/*
 * Binds the template and its weight to the field names used in content.
 */
#include "game/Gameplay/LevelGeneration/Randomness/InstantiableItem.h"

namespace Brakmor::LevelGeneration {

BRAKMOR_REFLECT(InstantiableItem) {
    type.Field("Template", &InstantiableItem::Template);
    type.Field("Probability", &InstantiableItem::Probability);
}

}  // namespace Brakmor::LevelGeneration
