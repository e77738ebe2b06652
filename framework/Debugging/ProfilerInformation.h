#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Color.h"

namespace Engine {
class TextField;
}

namespace KorVane::Debugging {

// Four lines of the renderer's counters of the last frame, coloured by the set-pass grade.
class ProfilerInformation : public Engine::Component {
    BRAKMOR_REFLECTED(ProfilerInformation, Engine::Component)

public:
    static constexpr const char* DRAW_CALLS_TEXT = "Draw Calls: ";
    static constexpr const char* SET_PASS_CALLS_TEXT = "SetPass Calls: ";
    static constexpr const char* TRIANGLES_COUNT_TEXT = "Triangles: ";
    static constexpr const char* VERTICES_COUNT_TEXT = "Vertices: ";

    Engine::Color WarningColor{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
    Engine::Color CriticalColor{1, 0, 0, 1};
    // Set-pass calls above these are a warning and critical.
    std::int32_t WarningSetPassCalls = 20;
    std::int32_t CriticalSetPassCalls = 30;

    // Below 1000 as it is; then whole thousands and "k"; from a million, tenths of millions
    // and "M" (25600: "25k", 2345678: "2.3M").
    static void AppendShortened(std::string& out, std::int64_t n);
    static void BuildText(std::string& out, std::int64_t drawCalls, std::int64_t setPassCalls, std::int64_t triangles,
                          std::int64_t vertices);

    void OnStart() override;
    void OnAfterUpdate() override;

private:
    Engine::Ref<Engine::TextField> textField_;
    Engine::Color normalColor_{1, 1, 1, 1};
    std::string text_;
};

}  // namespace KorVane::Debugging
