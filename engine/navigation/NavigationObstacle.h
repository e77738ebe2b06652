#pragma once
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

class NavigationWorld;

// A box that, while carving is on, cuts its footprint out of the navigation mesh (tiles
// around it are rebuilt; agents re-plan). It turns about the vertical axis only. Without
// carving it leaves the mesh alone.
class NavigationObstacle : public Component {
    BRAKMOR_REFLECTED(NavigationObstacle, Component)
public:
    static void DeclareFields(TypeBuilder<NavigationObstacle>& type);

    bool Carving() const { return carve_; }
    void SetCarving(bool carve);
    Vector3 Size() const { return size_; }
    void SetSize(Vector3 size);
    Vector3 Centre() const { return centre_; }
    void SetCentre(Vector3 centre);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationWorld;
    void Apply();   // adds the carve when wanted and not yet there
    void Remove();  // takes it out of the tile cache
    void Forget();  // the mesh went away with it
    void Sync();    // follows node movement

    bool carve_ = false;
    Vector3 size_ = Vector3::One();
    Vector3 centre_;

    NavigationWorld* world_ = nullptr;
    unsigned ref_ = 0;
    Vector3 appliedPosition_;
    Quaternion appliedRotation_;
};

}  // namespace Engine
