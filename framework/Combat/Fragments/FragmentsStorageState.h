#pragma once
#include <cstdint>

namespace KorVane::Combat::Fragments {

// Set by the level cell that owns the storage: not yet played, in play, finished.
enum class FragmentsStorageState : std::uint8_t { FutureCell = 0, Active = 1, Inactive = 2 };

}  // namespace KorVane::Combat::Fragments
