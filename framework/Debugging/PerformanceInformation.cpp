/*
 * Shows a score set from outside as coloured text, fetching the text field at start and refreshing
 * it after each update.
 */
#include "framework/Debugging/PerformanceInformation.h"

#include <cmath>
#include <cstdio>

#include "engine/core/SceneObject.h"
#include "engine/ui/TextField.h"

namespace KorVane::Debugging {

BRAKMOR_REFLECT(PerformanceInformation) {
    type.Field("WarningColor", &PerformanceInformation::WarningColor)
        .Field("CriticalColor", &PerformanceInformation::CriticalColor);
}

PerformanceInformation::Grade PerformanceInformation::GradeOf(float average) {
    // Graded on the unrounded score, so 0.331 is critical and 0.334 a warning though both show
    // "0.33".
    if (average < 0.333f) return Grade::Critical;
    if (average < 0.666f) return Grade::Warning;
    return Grade::Normal;
}

std::string PerformanceInformation::Format(float average) {
    if (!std::isfinite(average)) return "0.00";
    // The largest float has 39 digits before the point; with sign, point, two decimals and
    // terminator that is 44 characters.
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(average));
    return buf;
}

void PerformanceInformation::OnStart() {
    textField_ = Owner().GetComponent<Engine::TextField>();
    // Read before the first grading changes it, so a normal score gets back the field's own
    // colour.
    if (Engine::TextField* t = textField_.Get()) normalColor_ = t->GetColor();
}

void PerformanceInformation::OnAfterUpdate() {
    Engine::TextField* t = textField_.Get();
    if (!t) return;
    const Grade g = GradeOf(average_);
    t->SetColor(g == Grade::Critical ? CriticalColor : g == Grade::Warning ? WarningColor : normalColor_);
    t->Text = Format(average_);
}

}  // namespace KorVane::Debugging
