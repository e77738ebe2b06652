#pragma once
#include <cstdint>

namespace KorVane::Quests {

// Stored as one byte in "quests.dat".
enum class QuestState : std::uint8_t { locked = 0, active = 1, complete = 100 };

}  // namespace KorVane::Quests
