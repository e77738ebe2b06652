#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace Engine {
class Button;
}
namespace KorVane::UI {
class NumberView;
}

namespace KorVane::Achievements {

// Opens the achievements list and shows how many entries carry a new-tier badge.
class ShowAchievementsListButton : public Engine::Component {
    BRAKMOR_REFLECTED(ShowAchievementsListButton, Engine::Component)

public:
    void ShowAchievementsList();

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::Button> button_;
    Engine::Ref<UI::NumberView> numberView_;
    Engine::Event<>::Id clickId_ = 0;
};

}  // namespace KorVane::Achievements
