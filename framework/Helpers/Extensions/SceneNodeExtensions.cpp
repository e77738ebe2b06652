/*
 * Resets nodes, gives them a wanted world scale, averages positions and counts descendants. The
 * world scale functions all lead to one calculation, which briefly changes the node's own local
 * scale to measure what its parents contribute. The two counting functions walk the tree
 * recursively but number their levels differently.
 */
#include "framework/Helpers/Extensions/SceneNodeExtensions.h"

#include "engine/core/SceneNode.h"
#include "engine/core/SceneObject.h"
#include "framework/Helpers/Extensions/VectorExtensions.h"

using Engine::SceneNode;
using Engine::Vector3;

void SceneNodeExtensions::Reset(SceneNode& node) {
    // The position is reset in world space but rotation and scale locally, so under a displaced
    // parent the local position does not end up at zero.
    node.SetPosition(Vector3::Zero());
    node.SetLocalRotation(Engine::Quaternion::Identity());
    node.SetLocalScale(Vector3::One());
}

Vector3 SceneNodeExtensions::GetLocalScaleFromWorldScale(SceneNode& node, Vector3 worldScale) {
    const Vector3 kept = node.LocalScale();
    // With a local scale of 1 the lossy scale is the parents' share alone: a wanted 6 under
    // parents scaling by 3 gives 2. The kept scale must be put back afterwards.
    node.SetLocalScale(Vector3::One());
    const Vector3 result = VectorExtensions::DivideBy(worldScale, node.LossyScale());
    node.SetLocalScale(kept);
    return result;
}

Vector3 SceneNodeExtensions::GetLocalScaleFromWorldScale(SceneNode& node, const SceneNode& other) {
    return GetLocalScaleFromWorldScale(node, other.LossyScale());
}

void SceneNodeExtensions::SetWorldScale(SceneNode& node, Vector3 worldScale) {
    node.SetLocalScale(GetLocalScaleFromWorldScale(node, worldScale));
}

void SceneNodeExtensions::SetWorldScale(SceneNode& node, const SceneNode& other) {
    // The other node's scale is read before this node changes, so the other may even be its child.
    SetWorldScale(node, other.LossyScale());
}

Vector3 SceneNodeExtensions::CalculateAveragePosition(std::span<SceneNode* const> nodes) {
    Vector3 sum;
    // Every entry is dereferenced, so the span must hold no null pointers.
    for (const SceneNode* n : nodes) sum += n->Position();
    return sum / static_cast<float>(nodes.size());
}

Vector3 SceneNodeExtensions::CalculateAverageLocalPosition(std::span<SceneNode* const> nodes) {
    Vector3 sum;
    for (const SceneNode* n : nodes) sum += n->LocalPosition();
    return sum / static_cast<float>(nodes.size());
}

int SceneNodeExtensions::CountChildrenRecursive(const SceneNode& node, int maxHierarchyLevel) {
    int count = node.ChildCount();
    // For a node with 2 children that have 3 children each, level 0 gives 2 and level 1 gives 8.
    if (maxHierarchyLevel > 0)
        for (const SceneNode* child : node.Children()) count += CountChildrenRecursive(*child, maxHierarchyLevel - 1);
    return count;
}

int SceneNodeExtensions::CountChildrenRecursive(const SceneNode& node, int maxHierarchyLevel, bool includeInactive) {
    // One level further than the overload above is needed for the same depth: that same tree gives
    // 2 at level 1 and 8 at level 2.
    if (maxHierarchyLevel <= 0) return 0;
    int count = 0;
    for (const SceneNode* child : node.Children())
        if (includeInactive || child->Owner().ActiveSelf())
            count += 1 + CountChildrenRecursive(*child, maxHierarchyLevel - 1, includeInactive);
    return count;
}
