/*
 * Shows the last frame's render counters as text and colours it by the number of set-pass calls.
 * OnStart must find the text field and its normal colour first; OnAfterUpdate then picks the
 * colour, builds the text and hands it over when it differs. The shortening is static, so other
 * displays can use it too.
 */
#include "framework/Debugging/ProfilerInformation.h"

#include <cstdio>

#include "engine/core/SceneObject.h"
#include "engine/render/RenderCounters.h"
#include "engine/ui/TextField.h"

namespace KorVane::Debugging {

BRAKMOR_REFLECT(ProfilerInformation) {
    type.Field("WarningColor", &ProfilerInformation::WarningColor)
        .Field("CriticalColor", &ProfilerInformation::CriticalColor)
        .Field("WarningSetPassCalls", &ProfilerInformation::WarningSetPassCalls)
        .Field("CriticalSetPassCalls", &ProfilerInformation::CriticalSetPassCalls);
}

void ProfilerInformation::AppendShortened(std::string& out, std::int64_t n) {
    if (n < 1000) {
        out += std::to_string(n);
    } else if (n < 1000000) {
        // Integer division drops the rest: 999,999 shows "999k", so the thousands never reach
        // "1000k".
        out += std::to_string(n / 1000);
        out += 'k';
    } else {
        // Tenths of millions taken whole before the scale, so 2,399,999 shows 2.3, never 2.4.
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(static_cast<float>(n / 100000) * 0.1f));
        out += buf;
        out += 'M';
    }
}

void ProfilerInformation::BuildText(std::string& out, std::int64_t drawCalls, std::int64_t setPassCalls,
                                    std::int64_t triangles, std::int64_t vertices) {
    // Clearing usually keeps the string's capacity, so rebuilding the text each frame in the same
    // string rarely has to allocate.
    out.clear();
    out += DRAW_CALLS_TEXT;
    out += std::to_string(drawCalls);
    out += '\n';
    out += SET_PASS_CALLS_TEXT;
    out += std::to_string(setPassCalls);
    out += '\n';
    out += TRIANGLES_COUNT_TEXT;
    AppendShortened(out, triangles);
    out += '\n';
    out += VERTICES_COUNT_TEXT;
    AppendShortened(out, vertices);
}

void ProfilerInformation::OnStart() {
    textField_ = Owner().GetComponent<Engine::TextField>();
    if (Engine::TextField* t = textField_.Get()) normalColor_ = t->GetColor();
}

void ProfilerInformation::OnAfterUpdate() {
    Engine::TextField* t = textField_.Get();
    if (!t) return;
    const Engine::RenderCounters& c = Engine::RenderCounters::LastFrame();
    // The higher limit is tested first, since a count above it normally exceeds the lower one too.
    // Both are exclusive: with the defaults 20 is normal, 21 and 30 are warnings and 31 is
    // critical.
    t->SetColor(c.setPassCalls > CriticalSetPassCalls  ? CriticalColor
                : c.setPassCalls > WarningSetPassCalls ? WarningColor
                                                       : normalColor_);
    BuildText(text_, c.drawCalls, c.setPassCalls, c.triangles, c.vertices);
    if (t->Text != text_) t->Text = text_;
}

}  // namespace KorVane::Debugging
