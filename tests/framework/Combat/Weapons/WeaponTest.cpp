#include "tests/framework/Combat/Fixture/CombatFixture.h"
