#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/TypeBuilder.h"

namespace KorVane::Menus {

// Opens a menu by its template name from the scene: a click of the button on the same
// object opens MenuName.
class ShowMenuButton : public Engine::Component {
    BRAKMOR_REFLECTED(ShowMenuButton, Engine::Component)

public:
    std::string MenuName;

    void ShowMenu(std::string_view menuName);

    void OnCreate() override;
    void OnDestroy() override;

private:
    Engine::Subscription click_;
};

}  // namespace KorVane::Menus
