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

// The frame rate as "<n> FPS", coloured by its grade. The performance monitor reports it
// through OnFrameRateUpdated; until a report arrives the counter measures twice a second itself.
class FPSCounter : public Engine::Component {
    BRAKMOR_REFLECTED(FPSCounter, Engine::Component)

public:
    static constexpr const char* FPS_TEXT = " FPS";
    enum class Grade { Normal, Warning, Critical };

    Engine::Color WarningColor{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
    Engine::Color CriticalColor{1, 0, 0, 1};

    // The frame rate without its fraction, then " FPS"; not a number or below 0 shows 0.
    static std::string Format(float frameRate);

    void OnFrameRateUpdated(float frameRate, Grade grade);

    void OnStart() override;
    void OnUpdate() override;

private:
    void Show(float frameRate, Grade grade);

    Engine::Ref<Engine::TextField> textField_;
    Engine::Color normalColor_{1, 1, 1, 1};
    bool reported_ = false;
    int frames_ = 0;
    float elapsed_ = 0;
};

}  // namespace KorVane::Debugging
