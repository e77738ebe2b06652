#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace Brakmor {

// Opens a menu by name once Delay seconds of real time have passed: scenes that show one
// screen on its own, for screenshots and checks by eye.
class MenuPreview : public Engine::Component {
    BRAKMOR_REFLECTED(MenuPreview, Engine::Component)

public:
    std::string MenuName;
    float Delay = 0.1f;

    void OnUpdate() override;

private:
    float waited_ = 0;
    bool opened_ = false;
};

}  // namespace Brakmor
