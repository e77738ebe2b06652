#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace Engine {
class Image;
class TextField;
}  // namespace Engine

namespace KorVane::UI {

// A progress bar: the fill of an image, with an optional whole-percent label.
class Gauge : public Engine::Component {
    BRAKMOR_REFLECTED(Gauge, Engine::Component)

public:
    Engine::Ref<Engine::Image> ProgressBar;
    Engine::Ref<Engine::TextField> Text;  // optional

    float Progress() const { return progress_; }
    void SetProgress(float progress);

    // The fill takes the progress; the label shows it as a whole percentage (0.456: "46%").
    virtual void UpdateProgress();

    // The label text for a progress: x 100 to a whole number (halves away from zero), then "%".
    static void FormatPercent(std::string& out, float progress);

protected:
    float progress_ = 0;
};

}  // namespace KorVane::UI
