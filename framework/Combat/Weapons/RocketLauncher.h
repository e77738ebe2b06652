#pragma once
#include "framework/Combat/Weapons/Handgun.h"

namespace KorVane::Combat::Weapons {

// A hand-held launcher; its muzzles are the rockets on the rail, hidden while in flight.
class RocketLauncher : public Handgun {
    BRAKMOR_REFLECTED(RocketLauncher, Handgun)
};

}  // namespace KorVane::Combat::Weapons
