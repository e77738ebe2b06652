#pragma once

namespace Brakmor {

class NPC;

// The target rule of every enemy kind: keep the target (now and then reconsider), take the
// best allied opponent within reach of the weapon, and otherwise the player, at any range.
struct EnemyTargetChoice {
    // `rangeFactor` scales the weapon's squared attack distance.
    static void Choose(NPC& npc, float rangeFactor);
};

}  // namespace Brakmor
