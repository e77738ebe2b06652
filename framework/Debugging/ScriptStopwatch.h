#pragma once
#include <chrono>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace KorVane::Debugging {

// A timing probe: measures how long it stays enabled and logs "Elapsed time: hh:mm:ss.cc"
// when disabled.
class ScriptStopwatch : public Engine::Component {
    BRAKMOR_REFLECTED(ScriptStopwatch, Engine::Component)

public:
    static std::string Format(std::chrono::nanoseconds elapsed);

    void OnEnable() override;
    void OnDisable() override;

private:
    std::chrono::steady_clock::time_point started_;
    bool running_ = false;
};

}  // namespace KorVane::Debugging
