#pragma once
#include <span>

#include "engine/math/Vector3.h"

namespace Engine {
class SceneNode;
}

class SceneNodeExtensions {
public:
    // World position 0, local rotation identity, local scale 1.
    static void Reset(Engine::SceneNode& node);
    // An axis whose parents scale it to 0 gets the largest finite value.
    static void SetWorldScale(Engine::SceneNode& node, Engine::Vector3 worldScale);
    static void SetWorldScale(Engine::SceneNode& node, const Engine::SceneNode& other);
    // The local scale that would give this world scale; the node is left as it was.
    static Engine::Vector3 GetLocalScaleFromWorldScale(Engine::SceneNode& node, Engine::Vector3 worldScale);
    static Engine::Vector3 GetLocalScaleFromWorldScale(Engine::SceneNode& node, const Engine::SceneNode& other);
    // The span must not be empty.
    static Engine::Vector3 CalculateAveragePosition(std::span<Engine::SceneNode* const> nodes);
    static Engine::Vector3 CalculateAverageLocalPosition(std::span<Engine::SceneNode* const> nodes);
    // Level 0 counts the direct children; inactive nodes count.
    static int CountChildrenRecursive(const Engine::SceneNode& node, int maxHierarchyLevel);
    // Level 1 counts the direct children; inactive ones (and below) only with includeInactive.
    static int CountChildrenRecursive(const Engine::SceneNode& node, int maxHierarchyLevel, bool includeInactive);
};
