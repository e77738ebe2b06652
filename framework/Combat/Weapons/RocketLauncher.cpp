/*
 * Registers RocketLauncher for reflection; it adds no fields to Handgun.
 */
#include "framework/Combat/Weapons/RocketLauncher.h"

namespace KorVane::Combat::Weapons {

BRAKMOR_REFLECT(RocketLauncher) {}

}  // namespace KorVane::Combat::Weapons
