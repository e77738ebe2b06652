#pragma once
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace Engine {

class ConsentForm;

// The consent form's screen, above the game and below a showing ad.
class ConsentFormScreen : public Component {
    BRAKMOR_REFLECTED(ConsentFormScreen, Component)
public:
    static constexpr int SORTING_ORDER = 950;

    static ConsentFormScreen* Open(ConsentForm& form);
    void OnDestroy() override;
    // What both answer buttons do (also for tests).
    void Answer();
    void Detach() { form_ = nullptr; }

private:
    ConsentForm* form_ = nullptr;
    bool answered_ = false;
};

}  // namespace Engine
