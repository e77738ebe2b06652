#pragma once

namespace Engine {
class Collider;
class SceneNode;
}  // namespace Engine

namespace KorVane::Combat::Fragments {
class FragmentsStorage;
}
namespace KorVane::Helpers {
class SharedParticleSystem;
}

namespace KorVane::Gameplay {

// The level director's side of the contract: the game implements it and registers it with
// the game manager from its creation hook.
class IGameplayManager {
public:
    virtual ~IGameplayManager() = default;
    // Called once per gameplay scene load, after the director has registered.
    virtual void LoadLevel(int levelNumber) = 0;
    virtual void RestartLevel() = 0;
    // Where pooled objects of the level go; they return to the pool with the level.
    virtual Engine::SceneNode* GetSpawnParent() = 0;
    // The fragment store of the cell that holds the fragment.
    virtual Combat::Fragments::FragmentsStorage* GetFragmentsParent(Engine::Collider& fragment) = 0;
    virtual void PauseGameplayRequested() = 0;
    // Null for an index out of range.
    virtual Helpers::SharedParticleSystem* GetSharedParticleSystem(int index) = 0;
};

}  // namespace KorVane::Gameplay
