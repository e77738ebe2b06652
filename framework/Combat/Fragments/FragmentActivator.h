#pragma once

namespace Engine {
class Collider;
class SceneNode;
}  // namespace Engine

namespace KorVane::Combat::Fragments {

class FragmentsStorage;

// Breaks a fragment loose: under the storage's node (the spawn parent when the level has no
// storage), as a dynamic body on the dynamic scenery layer, its parent switched to its pieces.
class FragmentActivator {
public:
    // Lightest body a fragment or the parent it leaves may have (a body of mass 0 is static).
    static constexpr float MIN_BODY_MASS = 0.1f;
    static constexpr float DEFAULT_DENSITY = 1000;

    // The storage the game manager names for the fragment (null without director or storage).
    static FragmentsStorage* StorageFor(Engine::Collider& fragment);
    static Engine::SceneNode* StorageNode(FragmentsStorage* storage);
    static void Activate(Engine::Collider& fragment, FragmentsStorage* storage, Engine::SceneNode* storageNode);
};

}  // namespace KorVane::Combat::Fragments
