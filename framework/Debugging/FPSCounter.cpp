/*
 * Writes a frame rate into the text field on its own object. It measures the rate itself until
 * OnFrameRateUpdated is first called; from then on it shows the reported values alone.
 */
#include "framework/Debugging/FPSCounter.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/TextField.h"

namespace KorVane::Debugging {

BRAKMOR_REFLECT(FPSCounter) {
    type.Field("WarningColor", &FPSCounter::WarningColor).Field("CriticalColor", &FPSCounter::CriticalColor);
}

std::string FPSCounter::Format(float frameRate) {
    // The range test comes before the cast, which is undefined for NaN or values a long cannot
    // hold; those print as 0. The fraction is cut, so 59.9 prints as 59.
    const long n = std::isfinite(frameRate) && frameRate > 0 && frameRate < 1e9f ? static_cast<long>(frameRate) : 0;
    return std::to_string(n) + FPS_TEXT;
}

void FPSCounter::OnStart() {
    textField_ = Owner().GetComponent<Engine::TextField>();
    // Kept so that Show can return to it after a warning colour.
    if (Engine::TextField* t = textField_.Get()) normalColor_ = t->GetColor();
}

void FPSCounter::OnFrameRateUpdated(float frameRate, Grade grade) {
    reported_ = true;
    Show(frameRate, grade);
}

void FPSCounter::OnUpdate() {
    if (reported_) return;
    ++frames_;
    elapsed_ += Engine::Time::UnscaledDeltaTime();
    if (elapsed_ < 0.5f) return;
    // An average over at least half a second: 30 frames in 0.5 give 60.
    Show(static_cast<float>(frames_) / elapsed_, Grade::Normal);
    frames_ = 0;
    elapsed_ = 0;
}

void FPSCounter::Show(float frameRate, Grade grade) {
    Engine::TextField* t = textField_.Get();
    if (!t) return;
    t->SetColor(grade == Grade::Critical ? CriticalColor : grade == Grade::Warning ? WarningColor : normalColor_);
    t->Text = Format(frameRate);
}

}  // namespace KorVane::Debugging
