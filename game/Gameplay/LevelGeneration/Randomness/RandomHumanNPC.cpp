/*
 * Holds the copying rules, difficulty lookup and single chance test of an NPC table entry.
 * RandomHumanNPCExtensions builds the weights and makes the draws over whole tables.
 */
#include "game/Gameplay/LevelGeneration/Randomness/RandomHumanNPC.h"

#include <nlohmann/json.hpp>

#include "engine/content/Templates.h"
#include "engine/core/Random.h"

namespace Brakmor::LevelGeneration {

BRAKMOR_REFLECT(RandomHumanNPC) {
    type.Field("Probability", &RandomHumanNPC::Probability);
    type.Field("MaxInstancesInCell", &RandomHumanNPC::MaxInstancesInCell);
    type.Field("MaxInstancesInLevel", &RandomHumanNPC::MaxInstancesInLevel);
    type.Field("TemplateItem", &RandomHumanNPC::TemplateItem);
}

RandomHumanNPC::RandomHumanNPC(const RandomHumanNPC& other)
    : Probability(other.Probability),
      MaxInstancesInCell(other.MaxInstancesInCell),
      MaxInstancesInLevel(other.MaxInstancesInLevel),
      TemplateItem(other.TemplateItem) {}

RandomHumanNPC& RandomHumanNPC::operator=(const RandomHumanNPC& other) {
    // The temporary is an rvalue, so this calls the defaulted move assignment and does not
    // recurse. The weight and counters become zero, except on self-assignment, where the check
    // keeps them.
    if (this != &other) *this = RandomHumanNPC(other);
    return *this;
}

float RandomHumanNPC::Difficulty() const { return TemplateItem.target ? TemplateDifficulty(*TemplateItem.target) : 0; }

float RandomHumanNPC::TemplateDifficulty(const Engine::Template& t) {
    const nlohmann::json& root = t.Root();
    auto components = root.find("components");
    if (components == root.end() || !components->is_array()) return 0;
    // Reads the template's data without instantiating it. A "Difficulty" that is not a number is
    // passed over and the search goes on.
    for (const auto& c : *components)
        if (auto d = c.find("Difficulty"); d != c.end() && d->is_number()) return d->get<float>();
    return 0;
}

bool RandomHumanNPC::Randomize() const { return Engine::Random::Value() <= Probability; }

}  // namespace Brakmor::LevelGeneration
