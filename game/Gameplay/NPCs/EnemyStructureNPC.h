#pragma once
#include "game/Gameplay/NPCs/StructureNPC.h"

namespace Brakmor {

// An enemy installation with a gun: keeps its weapon on the target while it fights.
class EnemyStructureNPC : public StructureNPC {
    BRAKMOR_REFLECTED(EnemyStructureNPC, StructureNPC)

public:
    void FindBestTarget() override;
    void UpdateWhenAlive() override;
    void GameplayUpdate() override;
};

}  // namespace Brakmor
