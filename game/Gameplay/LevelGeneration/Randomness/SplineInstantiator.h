#pragma once
#include <string>
#include <vector>

#include "engine/content/Templates.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector2.h"
#include "engine/spline/SplineAxisComponent.h"
#include "engine/spline/SplineContainer.h"
#include "game/Gameplay/LevelGeneration/Randomness/InstantiableItem.h"
#include "game/Gameplay/LevelGeneration/Randomness/Vector3Offset.h"

namespace Brakmor::LevelGeneration {

// Lines weighted templates up along the splines of a container: by count, by random spacing
// or by straight-line distance, aligned to the spline with random offsets. Seeded with its
// own seed from the global generator; instances live under a child "root-<id>" and are
// reused from one placement to the next.
class SplineInstantiator : public Engine::SplineAxisComponent {
    BRAKMOR_REFLECTED(SplineInstantiator, Engine::SplineAxisComponent)

public:
    enum class Method : int32_t { InstanceCount = 0, SpacingDistance = 1, LinearDistance = 2 };
    enum class Space : int32_t { Spline = 0, Local = 1, World = 2 };
    static constexpr const char* k_InstancesRootName = "root-";
    static constexpr float MIN_SPACING = 0.1f;
    // Instances may stand this far past a spline's end.
    static constexpr float END_TOLERANCE = 0.001f;

    static void DeclareFields(Engine::TypeBuilder<SplineInstantiator>& type);

    Engine::SplineContainer* Container() const { return container_.Get(); }
    void SetContainer(Engine::SplineContainer* container) { container_ = container; }
    const std::vector<InstantiableItem>& ItemsToInstantiate() const { return items_; }
    void SetItemsToInstantiate(std::vector<InstantiableItem> items) { items_ = std::move(items); }
    Method InstantiateMethod() const { return method_; }
    void SetInstantiateMethod(Method method) {
        method_ = method;
        ValidateSpacing();
    }
    Space CoordinateSpace() const { return space_; }
    void SetCoordinateSpace(Space space) { space_ = space; }
    float MinSpacing() const { return spacing_.x; }
    void SetMinSpacing(float value);
    float MaxSpacing() const { return spacing_.y; }
    void SetMaxSpacing(float value);
    AlignAxis UpAxis() const { return up_; }
    void SetUpAxis(AlignAxis axis) { up_ = axis; }
    AlignAxis ForwardAxis() const { return forward_; }
    void SetForwardAxis(AlignAxis axis);
    Vector3Offset& PositionOffset() { return positionOffset_; }
    Vector3Offset& RotationOffset() { return rotationOffset_; }
    Vector3Offset& ScaleOffset() { return scaleOffset_; }
    void SetMinPositionOffset(Engine::Vector3 v) { SetOffset(positionOffset_, &v, nullptr); }
    void SetMaxPositionOffset(Engine::Vector3 v) { SetOffset(positionOffset_, nullptr, &v); }
    void SetMinRotationOffset(Engine::Vector3 v) { SetOffset(rotationOffset_, &v, nullptr); }
    void SetMaxRotationOffset(Engine::Vector3 v) { SetOffset(rotationOffset_, nullptr, &v); }
    void SetMinScaleOffset(Engine::Vector3 v) { SetOffset(scaleOffset_, &v, nullptr); }
    void SetMaxScaleOffset(Engine::Vector3 v) { SetOffset(scaleOffset_, nullptr, &v); }
    void SetPositionSpace(OffsetSpace space) { SetOffsetSpace(positionOffset_, space); }
    void SetRotationSpace(OffsetSpace space) { SetOffsetSpace(rotationOffset_, space); }
    void SetScaleSpace(OffsetSpace space) { SetOffsetSpace(scaleOffset_, space); }
    float MaxProbability() const { return maxProbability_; }
    void SetMaxProbability(float value);
    int Seed() const { return seed_; }
    void SetSeed(int seed) {
        seed_ = seed;
        SetDirty();
    }
    bool AutoRefresh() const { return autoRefresh_; }
    void SetAutoRefresh(bool value) { autoRefresh_ = value; }

    Engine::SceneObject* InstancesRoot() const { return instancesRoot_.Get(); }
    Engine::SceneNode& InstancesRootNode();
    // The placed instances in order (destroyed ones read as none).
    std::vector<Engine::SceneObject*> Instances() const;
    int InstanceCount() const { return static_cast<int>(instances_.size()); }
    // Normalised times of the last spline placed.
    const std::vector<float>& TimesCache() const { return timesCache_; }

    // Seeds with the level number, keeping the instances for reuse.
    void UpdateInstances(int levelNumber, bool resetRandomSeed);
    // The placement; resetRandomSeed restores the global generator's state afterwards.
    void UpdateInstances(bool resetRandomSeed);
    void Randomize(int seed);
    void Clear();
    void SetDirty() { instancesCacheDirty_ = true; }
    void InitContainer();
    void TryClearCache();
    void ClearDeprecatedInstances();
    void EnsureItemsValidity();
    int GetTemplateIndex() const;
    bool SpawnTemplate(int instanceIndex);
    void ValidateSpacing();
    void ValidateAxes();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    struct Instance {
        Engine::Ref<Engine::SceneObject> object;
        const Engine::Template* source = nullptr;
        Engine::Vector3 localPosition;
        Engine::Quaternion localRotation;
        Engine::Vector3 localScale{1, 1, 1};
    };

    // One pass over the container's splines: the running distance and instance indices.
    struct Placement {
        float totalLength = 0;
        float spacingDraw = 0;  // the instance count for InstanceCount
        float interval = 0;     // InstanceCount: the distance between instances
        float distance = 0;     // along the current spline
        int nextInstance = 0;
        int firstOfSpline = 0;
    };
    enum class Step { Next, SplineDone, Stalled };

    Placement BeginPlacement(const Engine::SplineContainer& container);
    // Spawns and places the instances of one spline; false when the placement must end.
    bool PlaceAlongSpline(int spline, Placement& placement);
    // Moves the distance on from the instance just spawned, by the method's rule.
    Step NextDistance(int spline, float length, float endLimit, Placement& placement);
    Step InstanceCountStep(float length, float endLimit, Placement& placement) const;
    Step SpacingDistanceStep(Placement& placement) const;
    Step LinearDistanceStep(int spline, float length, Placement& placement);
    void SetOffset(Vector3Offset& offset, const Engine::Vector3* min, const Engine::Vector3* max);
    void SetOffsetSpace(Vector3Offset& offset, OffsetSpace space);
    void OnSplineChanged(const Engine::Spline& spline);
    void RemoveStaleRoots();
    void DestroyInstancesFrom(int index);
    void PlaceInstance(int spline, int instanceIndex, float t, float nextT);
    void GetCustomSpaceAxis(OffsetSpace space, Engine::Vector3 splineUp, Engine::Vector3 direction,
                            const Engine::SceneNode& instance, Engine::Vector3& up, Engine::Vector3& forward) const;
    float AutomaticLinearStep(const Instance& instance) const;
    std::string RootName() const { return std::string(k_InstancesRootName) + std::to_string(instanceId_); }

    Engine::Ref<Engine::SplineContainer> container_;
    std::vector<InstantiableItem> items_;
    Method method_ = Method::SpacingDistance;
    Space space_ = Space::Spline;
    Engine::Vector2 spacing_{1, 1};
    AlignAxis up_ = AlignAxis::YAxis;
    AlignAxis forward_ = AlignAxis::ZAxis;
    Vector3Offset positionOffset_;
    Vector3Offset rotationOffset_;
    Vector3Offset scaleOffset_;
    std::vector<Engine::Ref<Engine::SceneObject>> deprecatedInstances_;
    Engine::Ref<Engine::SceneObject> instancesRoot_;
    std::vector<Instance> instances_;
    bool instancesCacheDirty_ = false;
    bool autoRefresh_ = true;
    InstantiableItem currentItem_;
    bool splineDirty_ = false;
    float maxProbability_ = 1;
    int seed_ = 0;
    std::vector<float> timesCache_;
    std::vector<float> lengthsCache_;
    float lastStep_ = 0;  // the automatic step that stays when an instance has no mesh
    int instanceId_ = 0;
    Engine::Subscription changed_;
};

}  // namespace Brakmor::LevelGeneration
