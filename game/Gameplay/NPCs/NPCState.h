#pragma once
#include <cstdint>

namespace Brakmor {

// Above 9 an NPC counts as alarmed; above 10 it ignores further alarms.
enum class NPCState : std::uint8_t {
    Relaxed = 0,
    Walking = 3,
    Patrolling = 4,
    WaitingForOrders = 8,
    AlarmingCountdown = 9,
    Alarmed = 10,
    AttackingEnemy = 100,
    MovingToLocation = 150,
    TakingCover = 200,
    FallingDown = 240,
    Landed = 241,
};

}  // namespace Brakmor
