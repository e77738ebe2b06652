/*
 * Makes a team with a drawn name and colour and appends it to the list.
 */
#include "framework/Combat/Teams/TeamsController.h"

#include <string>

#include "engine/core/Random.h"

namespace KorVane::Combat::Teams {

Team& TeamsController::NewRandomTeam() {
    Team team;
    const int pick = Engine::Random::Range(0, static_cast<int>(Team::RANDOM_NAMES.size()));
    team.Name = std::string(Team::RANDOM_NAMES[static_cast<std::size_t>(pick)]);
    team.MainColor = Engine::Random::ColorHSV();
    Teams.push_back(std::move(team));
    // The reference holds only until the vector reallocates, which a later append can cause.
    return Teams.back();
}

}  // namespace KorVane::Combat::Teams
