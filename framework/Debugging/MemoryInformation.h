#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace Engine {
class TextField;
}

namespace KorVane::Debugging {

// The memory the process holds in RAM, read from the system twice a second and shortened as
// the renderer's counters are ("Memory: 183.5M").
class MemoryInformation : public Engine::Component {
    BRAKMOR_REFLECTED(MemoryInformation, Engine::Component)

public:
    static constexpr const char* MEMORY_TEXT = "Memory: ";
    static constexpr const char* UNKNOWN_TEXT = "unknown";
    static constexpr float REFRESH_INTERVAL = 0.5f;

    // "Memory: " and the bytes shortened, or "unknown" where the system does not tell.
    static std::string Format(std::optional<std::int64_t> bytes);

    void OnStart() override;
    void OnUpdate() override;

private:
    Engine::Ref<Engine::TextField> textField_;
    float sinceRefresh_ = REFRESH_INTERVAL;
};

}  // namespace KorVane::Debugging
