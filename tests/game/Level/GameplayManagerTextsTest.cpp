#include <array>
#include <string>

#include "LevelPlayFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "framework/Combat/Health/Health.h"
#include "framework/Gameplay/LevelStarsView.h"

namespace Brakmor::Tests {
namespace {

TEST_F(LevelPlayTest, TheStarDisplayShowsTheStarsLeft) {
    auto& object = world.CreateObject("ThreeStarsView");
    auto* view = object.AddComponent<KorVane::Gameplay::LevelStarsView>();
    std::array<Engine::SceneObject*, 3> stars{};
    for (size_t i = 0; i < stars.size(); ++i) {
        stars[i] = &world.CreateObject("Star" + std::to_string(i), &object.Node());
        stars[i]->SetActive(false);
    }
    view->BronzeStar = stars[0]->AddComponent<Engine::Image>();
    view->SilverStar = stars[1]->AddComponent<Engine::Image>();
    view->GoldStar = stars[2]->AddComponent<Engine::Image>();
    director->ThreeStarsView = view;
    director->LoadLevel(1);  // no generator: the level number only
    auto shown = [&] { return std::array<bool, 3>{stars[0]->ActiveSelf(), stars[1]->ActiveSelf(), stars[2]->ActiveSelf()}; };
    EXPECT_EQ(shown(), (std::array<bool, 3>{true, true, true}));

    director->SetCurrentCell(cell);
    AddNPC("Civilian", {0, 0, 0}, Team::Neutral).Health->ApplyDamage(1000, nullptr);
    EXPECT_EQ(shown(), (std::array<bool, 3>{true, true, false}));
    for (int i = 0; i < 3; ++i)
        AddNPC("Civilian" + std::to_string(i), {0, 0, 0}, Team::Neutral).Health->ApplyDamage(1000, nullptr);
    EXPECT_EQ(shown(), (std::array<bool, 3>{false, false, false}));
}

}  // namespace
}  // namespace Brakmor::Tests
