#pragma once
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextField.h"

namespace Brakmor {

// A badge with an icon and one number: enemies left in the cell, or kills in the statistics.
// At zero it hides (HideIfZero) or takes a grey "done" look.
class EnemiesCounter : public Engine::Component {
    BRAKMOR_REFLECTED(EnemiesCounter, Engine::Component)

public:
    Engine::Ref<Engine::Image> Icon;
    bool HideIfZero = false;
    Engine::Color BackColorComplete{0.1f, 0.1f, 0.1f, 0.25f};
    Engine::Color ForeColorComplete{0.5f, 0.5f, 0.5f, 1};

    int Number() const { return number_; }
    // Stores the number and refreshes the badge.
    void SetNumber(int number);

    // Works once: finds the text and back image and remembers their colours.
    virtual void Initialize();
    virtual void SetNumberText();

    void OnCreate() override;

private:
    int number_ = 0;
    Engine::Ref<Engine::TextField> text_;
    Engine::Ref<Engine::Image> back_;
    Engine::Color backDefault_;
    Engine::Color iconDefault_;
    Engine::Color textDefault_;
    bool initialized_ = false;
};

}  // namespace Brakmor
