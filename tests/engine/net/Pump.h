#pragma once
#include <chrono>
#include <functional>

#include "engine/core/World.h"
#include "engine/net/HttpClient.h"

namespace Brakmor::Testing {

// Runs frames (waiting briefly on network activity between them) until `done` holds or
// `limit` passes; true when it held.
inline bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        Engine::World::Current().System<Engine::HttpClient>().Poll(5);
        Engine::World::Current().Step(1.0f / 60.0f);
    }
    return true;
}

}  // namespace Brakmor::Testing
