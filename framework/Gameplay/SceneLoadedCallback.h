#pragma once
#include <functional>
#include <string>

namespace KorVane::Gameplay {

// Runs once when the scene of that name reports loaded.
struct SceneLoadedCallback {
    std::function<void()> Callback;
    std::string SceneName;
};

}  // namespace KorVane::Gameplay
