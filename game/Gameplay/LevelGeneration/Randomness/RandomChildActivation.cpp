/*
 * Switches its listed objects off at creation, then turns on a random few, using the shared list
 * in RandomItemDraw to avoid repeats.
 */
#include "game/Gameplay/LevelGeneration/Randomness/RandomChildActivation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/Gameplay/LevelGeneration/Randomness/RandomItemDraw.h"

namespace Brakmor::LevelGeneration {

BRAKMOR_REFLECT(RandomChildActivation) {
    type.Field("RandomItems", &RandomChildActivation::RandomItems);
    type.Field("RandomizeOnAwake", &RandomChildActivation::RandomizeOnAwake);
    type.Field("NoOfItemsToActivate", &RandomChildActivation::NoOfItemsToActivate);
}

void RandomChildActivation::OnCreate() {
    SetAllActive(false);
    if (RandomizeOnAwake) Randomize();
}

void RandomChildActivation::SetAllActive(bool active) {
    for (const auto& ref : RandomItems)
        if (Engine::SceneObject* item = ref.Get()) item->SetActive(active);
}

// Only switches objects on: to replace an earlier choice, call DisableAll first, as OnCreate does
// through SetAllActive.
void RandomChildActivation::Randomize() {
    const float t = Engine::Random::Value();
    // Ties go to even, so 2.5 gives 2 and 3.5 gives 4. A result of zero or less activates nothing.
    const int n = static_cast<int>(std::nearbyint(NoOfItemsToActivate.Evaluate(t, t)));
    const int count = std::min(n, static_cast<int>(RandomItems.size()));
    for (int i = 0; i < count; ++i) {
        Engine::SceneObject* item =
            i == 0 ? RandomItemDraw::GetFirstRandomItem(RandomItems) : RandomItemDraw::GetNextRandomItem();
        // An empty reference still uses up its draw, so fewer objects than count may come on.
        if (item) item->SetActive(true);
    }
}

}  // namespace Brakmor::LevelGeneration
