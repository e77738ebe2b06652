#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Color.h"

namespace Engine {
class TextField;
}

namespace KorVane::Debugging {

// The smoothed performance score with two decimals: critical below 0.333, warning below 0.666.
class PerformanceInformation : public Engine::Component {
    BRAKMOR_REFLECTED(PerformanceInformation, Engine::Component)

public:
    Engine::Color WarningColor{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
    Engine::Color CriticalColor{1, 0, 0, 1};

    enum class Grade { Normal, Warning, Critical };
    static Grade GradeOf(float average);
    static std::string Format(float average);

    // The score shown; a performance monitor sets it every frame.
    void SetAverage(float average) { average_ = average; }

    void OnStart() override;
    void OnAfterUpdate() override;

private:
    Engine::Ref<Engine::TextField> textField_;
    Engine::Color normalColor_{1, 1, 1, 1};
    float average_ = 1;
};

}  // namespace KorVane::Debugging
