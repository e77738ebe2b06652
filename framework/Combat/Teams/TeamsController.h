#pragma once
#include <vector>

#include "framework/Combat/Teams/Team.h"

namespace KorVane::Combat::Teams {

// The teams of the game manager. Nothing creates teams at run time yet.
class TeamsController {
public:
    std::vector<Team> Teams;

    // Appends a team with a random name of RANDOM_NAMES and a random colour.
    Team& NewRandomTeam();
};

}  // namespace KorVane::Combat::Teams
