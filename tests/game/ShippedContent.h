#pragma once
#include "engine/content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/World.h"

namespace Brakmor::Tests {

// A world that builds the shipped scenes and templates as the running game does; tests of the
// shipped content start and end with these.
inline void StartShippedContent() {
    Engine::World::Reset();
    Engine::Content::Clear();
    Engine::Content::InstallSceneBuilder();
    Engine::Application::SetPlaying(true);
}

inline void EndShippedContent() {
    Engine::World::Reset();
    Engine::Application::SetPlaying(false);
}

}  // namespace Brakmor::Tests
