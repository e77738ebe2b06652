#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector3.h"

namespace Engine {

// The box (centre relative to the node's position, world-aligned) over which Bake builds the
// navigation mesh from the static colliders inside it: colliders without a body or on a
// kinematic one, not triggers, on the layers of LayerMask.
class NavigationSurface : public Component {
    BRAKMOR_REFLECTED(NavigationSurface, Component)
public:
    static void DeclareFields(TypeBuilder<NavigationSurface>& type);

    Vector3 Centre() const { return centre_; }
    void SetCentre(Vector3 centre) { centre_ = centre; }
    Vector3 Size() const { return size_; }
    void SetSize(Vector3 size) { size_ = size; }
    uint32_t LayerMask() const { return layerMask_; }
    void SetLayerMask(uint32_t mask) { layerMask_ = mask; }
    float AgentRadius() const { return agentRadius_; }
    void SetAgentRadius(float r) { agentRadius_ = r; }
    float AgentHeight() const { return agentHeight_; }
    void SetAgentHeight(float h) { agentHeight_ = h; }
    float CellSize() const { return cellSize_; }
    void SetCellSize(float s) { cellSize_ = s; }

    // Builds and installs the mesh now; false (logged) when nothing walkable came of it.
    bool Bake();
    // Removes the mesh.
    void Clear();

private:
    Vector3 centre_;
    Vector3 size_{100, 20, 100};
    uint32_t layerMask_ = 0xffffffffu;
    float agentRadius_ = 0.35f;
    float agentHeight_ = 1.8f;
    float maxClimb_ = 0.4f;
    float maxSlope_ = 45;
    float cellSize_ = 0.25f;
    float cellHeight_ = 0.2f;
    int tileSize_ = 64;
};

}  // namespace Engine
