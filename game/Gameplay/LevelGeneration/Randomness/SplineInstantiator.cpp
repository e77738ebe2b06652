/*
 * Fills a spline container with copies of weighted templates. With auto refresh on, a change to
 * its first spline sets splineDirty_, as Randomize does, and the next OnUpdate runs
 * UpdateInstances, which drops a dirty cache, seeds the generator and carries one Placement from
 * spline to spline. Along each spline the instances are first spawned and timed, then posed, since
 * a pose may need the next instance's time. instancesCacheDirty_ asks for a full rebuild;
 * otherwise SpawnTemplate reuses objects. The order of the random draws shapes the result, so
 * moving one changes the layout a seed gives.
 */
#include "game/Gameplay/LevelGeneration/Randomness/SplineInstantiator.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshFilter.h"

namespace Brakmor::LevelGeneration {

BRAKMOR_REFLECT(SplineInstantiator) { SplineInstantiator::DeclareFields(type); }

// A static member, so that it can take pointers to the private fields. The strings are separate
// from the member names, and renaming a member does not change them.
void SplineInstantiator::DeclareFields(Engine::TypeBuilder<SplineInstantiator>& type) {
    type.Field("Container", &SplineInstantiator::container_);
    type.Field("ItemsToInstantiate", &SplineInstantiator::items_);
    type.Field("Method", &SplineInstantiator::method_);
    type.Field("Space", &SplineInstantiator::space_);
    type.Field("Spacing", &SplineInstantiator::spacing_);
    type.Field("Up", &SplineInstantiator::up_);
    type.Field("Forward", &SplineInstantiator::forward_);
    type.Field("PositionOffset", &SplineInstantiator::positionOffset_);
    type.Field("RotationOffset", &SplineInstantiator::rotationOffset_);
    type.Field("ScaleOffset", &SplineInstantiator::scaleOffset_);
    type.Field("AutoRefresh", &SplineInstantiator::autoRefresh_);
    type.Field("MaxProbability", &SplineInstantiator::maxProbability_);
    type.Field("Seed", &SplineInstantiator::seed_);
}

namespace {
// Ids count up from 1, leaving 0 for a component whose OnCreate has not run. Distinct ids keep the
// roots of several components on one object apart.
int NextInstanceId() {
    static int next = 1;
    return next++;
}

constexpr float SMALLEST_NORMAL = 1.17549435e-38f;  // 2^-126

// The threshold is compared with the squared length, so callers pass a squared limit. A vector too
// short to have a direction, or one holding NaN, becomes zero.
Engine::Vector3 NormalizeOrZero(Engine::Vector3 v, float squaredThreshold) {
    return v.SqrMagnitude() > squaredThreshold ? v.Normalized() : Engine::Vector3{};
}

// Parallel or zero inputs have no common perpendicular and give zero, which makes the x part of a
// position or scale offset vanish.
Engine::Vector3 NormalizedCross(Engine::Vector3 a, Engine::Vector3 b) {
    const Engine::Vector3 c = Engine::Vector3::Cross(a, b);
    return c.Magnitude() > 0.00001f ? c.Normalized() : Engine::Vector3{};
}
}  // namespace

// Validation runs when the data is loaded too: unchecked spacing of 0 would never advance.
void SplineInstantiator::OnCreate() {
    // RootName is built from this id, so it must be set before RemoveStaleRoots compares names or
    // InstancesRootNode creates the root.
    instanceId_ = NextInstanceId();
    ValidateSpacing();
    ValidateAxes();
    positionOffset_.CheckMinMax();
    rotationOffset_.CheckMinMax();
    scaleOffset_.CheckMinMax();
}

void SplineInstantiator::OnEnable() {
    RemoveStaleRoots();
    // The handler captures this, so the subscription must not outlive the component; OnDisable
    // ends it by emptying changed_.
    changed_ = Engine::Spline::Changed().SubscribeScoped(
        [this](const Engine::Spline& spline, int, Engine::SplineModification) { OnSplineChanged(spline); });
}

// The instances are left to the next placement (which rebuilds them) or to the object's
// own destruction: destroying children here would cut into a destruction of this subtree.
void SplineInstantiator::OnDisable() {
    changed_ = {};
    SetDirty();
}

void SplineInstantiator::OnUpdate() {
    if (splineDirty_) UpdateInstances(true);
}

// Splines are compared by address, and only the container's first one counts. The work is left to
// OnUpdate, so several changes before it cost one placement.
void SplineInstantiator::OnSplineChanged(const Engine::Spline& spline) {
    const Engine::SplineContainer* container = container_.Get();
    if (container && container->Count() > 0 && &(*container)[0] == &spline) splineDirty_ = autoRefresh_;
}

// A child is stale if its name starts with the root prefix but equals no sibling component's
// RootName: with ids 3 and 4 on this object, "root-3" and "root-4" stay and "root-1" goes. Walking
// from last to first keeps the remaining indices valid even if Destroy removes a child at once.
void SplineInstantiator::RemoveStaleRoots() {
    std::vector<SplineInstantiator*> siblings;
    Owner().GetComponents(siblings);
    Engine::SceneNode& node = Node();
    for (int i = node.ChildCount() - 1; i >= 0; --i) {
        Engine::SceneObject& child = node.Child(i)->Owner();
        if (child.Name().rfind(k_InstancesRootName, 0) != 0) continue;
        bool owned = false;
        for (const SplineInstantiator* s : siblings) owned = owned || child.Name() == s->RootName();
        if (!owned) Engine::World::Current().Destroy(child);
    }
}

void SplineInstantiator::SetMinSpacing(float value) {
    spacing_.x = value;
    ValidateSpacing();
}

void SplineInstantiator::SetMaxSpacing(float value) {
    spacing_.y = value;
    ValidateSpacing();
}

// NaN as the maximum is meaningful for LinearDistance: it selects the step measured from the
// meshes, so it is kept there and replaced by the minimum elsewhere. Otherwise LinearDistance uses
// one fixed length. Spacing (0.02, 5) becomes (0.1, 0.1) for LinearDistance and (0.1, 5) for the
// other methods.
void SplineInstantiator::ValidateSpacing() {
    const float minimum = std::isnan(spacing_.x) ? MIN_SPACING : std::max(spacing_.x, MIN_SPACING);
    spacing_.x = minimum;
    if (method_ == Method::LinearDistance) {
        if (!std::isnan(spacing_.y)) spacing_.y = minimum;
    } else {
        spacing_.y = std::isnan(spacing_.y) ? minimum : std::max(minimum, std::max(MIN_SPACING, spacing_.y));
    }
}

void SplineInstantiator::SetForwardAxis(AlignAxis axis) {
    forward_ = axis;
    ValidateAxes();
}

// Forward and up on the same line define no rotation. Up is kept and forward moves to the next
// enum value, wrapping from 5 to 0.
void SplineInstantiator::ValidateAxes() {
    if (forward_ == up_ || forward_ == Opposite(up_))
        forward_ = static_cast<AlignAxis>((static_cast<int>(forward_) + 1) % 6);
}

// A null pointer leaves that bound as it is, so one setter can change one end; the pair is then
// checked together.
void SplineInstantiator::SetOffset(Vector3Offset& offset, const Engine::Vector3* min, const Engine::Vector3* max) {
    if (min) offset.min = *min;
    if (max) offset.max = *max;
    offset.CheckMinMax();
}

void SplineInstantiator::SetOffsetSpace(Vector3Offset& offset, OffsetSpace space) {
    offset.space = space;
    offset.CheckCustomSpace(static_cast<OffsetSpace>(space_));
}

void SplineInstantiator::SetMaxProbability(float value) {
    if (value == maxProbability_) return;
    maxProbability_ = value;
    SetDirty();
}

// Made on first use and again after TryClearCache has reset the reference. The zero position and
// identity rotation make the root's frame follow this component's node.
Engine::SceneNode& SplineInstantiator::InstancesRootNode() {
    if (!instancesRoot_) {
        Engine::SceneObject& root = Engine::World::Current().CreateObject(RootName(), &Node());
        root.Node().SetLocalPosition({});
        root.Node().SetLocalRotation(Engine::Quaternion::Identity());
        instancesRoot_ = &root;
    }
    return instancesRoot_->Node();
}

std::vector<Engine::SceneObject*> SplineInstantiator::Instances() const {
    std::vector<Engine::SceneObject*> list;
    list.reserve(instances_.size());
    for (const Instance& i : instances_) list.push_back(i.object.Get());
    return list;
}

// Both flags are needed: SetDirty makes the next placement discard the old instances, and
// splineDirty_ makes OnUpdate start that placement. Clear, by contrast, destroys at once and
// schedules nothing.
void SplineInstantiator::Randomize(int seed) {
    seed_ = seed;
    SetDirty();
    splineDirty_ = true;
}

void SplineInstantiator::Clear() {
    SetDirty();
    TryClearCache();
}

void SplineInstantiator::InitContainer() {
    if (!container_) container_ = Owner().GetComponent<Engine::SplineContainer>();
}

// Runs from the end so that pop_back removes the entry just handled. Index 0 empties the list, and
// an index at or past its size does nothing.
void SplineInstantiator::DestroyInstancesFrom(int index) {
    for (int i = static_cast<int>(instances_.size()) - 1; i >= index; --i) {
        if (Engine::SceneObject* object = instances_[static_cast<size_t>(i)].object.Get())
            Engine::World::Current().Destroy(*object);
        instances_.pop_back();
    }
}

// A single instance destroyed elsewhere marks the whole cache, so all instances and the root are
// made anew.
void SplineInstantiator::TryClearCache() {
    if (!instancesCacheDirty_)
        for (const Instance& i : instances_)
            if (!i.object) {
                instancesCacheDirty_ = true;
                break;
            }
    if (!instancesCacheDirty_) return;
    DestroyInstancesFrom(0);
    if (Engine::SceneObject* root = instancesRoot_.Get()) Engine::World::Current().Destroy(*root);
    // Without the reset, InstancesRootNode could hand out the root just destroyed as parent for
    // new instances.
    instancesRoot_.Reset();
    instancesCacheDirty_ = false;
}

void SplineInstantiator::ClearDeprecatedInstances() {
    for (const auto& ref : deprecatedInstances_)
        if (Engine::SceneObject* object = ref.Get()) Engine::World::Current().Destroy(*object);
    deprecatedInstances_.clear();
}

// Weights need not add up to 1: their sum becomes the upper end of the draw in GetTemplateIndex.
// Items without a template are left out here and there alike, which keeps both sums equal.
void SplineInstantiator::EnsureItemsValidity() {
    // Templates are content, never an object of the scene, so none can be a parent of this one.
    float sum = 0;
    for (const InstantiableItem& item : items_)
        if (item.Template) sum += item.Probability;
    if (sum != maxProbability_) {
        maxProbability_ = sum;
        SetDirty();
    }
}

// Walks the running sum until it passes the draw. With weights 1 and 3 the draw lies between 0 and
// 4: 0.5 gives item 0, and 2 gives item 1. A draw equal to the total passes no sum and falls back
// to item 0.
int SplineInstantiator::GetTemplateIndex() const {
    const float r = Engine::Random::Range(0.0f, maxProbability_);
    float sum = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        if (!items_[i].Template) continue;
        sum += items_[i].Probability;
        if (r < sum) return static_cast<int>(i);
    }
    return 0;
}

bool SplineInstantiator::SpawnTemplate(int instanceIndex) {
    if (items_.empty()) return false;
    // A single item is taken without a draw, so adding a second one also shifts the random numbers
    // that follow.
    const InstantiableItem& item = items_.size() == 1 ? items_[0] : items_[static_cast<size_t>(GetTemplateIndex())];
    currentItem_ = item;
    if (!item.Template) return false;
    const auto index = static_cast<size_t>(instanceIndex);
    // A reused instance of another template is made again, so the models follow the draws.
    if (index < instances_.size() && instances_[index].source != item.Template.target) {
        if (Engine::SceneObject* old = instances_[index].object.Get()) Engine::World::Current().Destroy(*old);
        instances_[index].object.Reset();
    }
    if (index >= instances_.size() || !instances_[index].object) {
        Engine::SceneObject* object = Engine::Templates::Instantiate(*item.Template.target, &InstancesRootNode());
        if (!object) return false;
        Instance made{object, item.Template.target, object->Node().LocalPosition(), object->Node().LocalRotation(),
                      object->Node().LocalScale()};
        if (index >= instances_.size())
            instances_.push_back(made);
        else
            instances_[index] = made;
    }
    Instance& instance = instances_[index];
    Engine::SceneNode& node = instance.object->Node();
    // The pose recorded at creation is restored first, because the scale offset is added to the
    // current scale. Without this, an offset of 0.2 would take a reused instance from 1 to 1.2,
    // then to 1.4 on the next placement.
    node.SetLocalPosition(instance.localPosition);
    node.SetLocalRotation(instance.localRotation);
    node.SetLocalScale(instance.localScale);
    return true;
}

// Measures how much room an instance takes along the forward axis: bounds of 2 x 1 x 3 with a Z
// axis give 3. The result is 0 without a mesh, and LinearDistanceStep then keeps the last step.
float SplineInstantiator::AutomaticLinearStep(const Instance& instance) const {
    const Engine::SceneObject* object = instance.object.Get();
    if (!object) return 0;
    Engine::Vector3 a;
    switch (forward_) {
        case AlignAxis::ZAxis:
        case AlignAxis::NegativeZAxis: a = Engine::Vector3::Forward(); break;
        case AlignAxis::YAxis:
        case AlignAxis::NegativeYAxis: a = Engine::Vector3::Up(); break;
        default: a = Engine::Vector3::Right(); break;
    }
    const Engine::MeshFilter* filter = object->GetComponent<Engine::MeshFilter>();
    if (!filter) {
        filter = object->GetComponentInChildren<Engine::MeshFilter>(true);
        if (!filter) return 0;
        const Engine::SceneNode& child = filter->Owner().Node();
        // The mesh sits on a child here, so the axis is turned into the child's space and scaled
        // with it before it meets the mesh bounds.
        a = Engine::Vector3::Scale(child.InverseTransformDirection(object->Node().TransformDirection(a)),
                                   child.LossyScale());
    }
    std::vector<Engine::MeshFilter*> filters;
    filter->Owner().GetComponentsInChildren(filters, true);
    // The largest size is taken per component, without regard to where the meshes stand: (1, 1, 3)
    // and (2, 1, 1) give (2, 1, 3).
    Engine::Vector3 z;
    for (const Engine::MeshFilter* f : filters)
        if (f->SharedMesh) z = Engine::Vector3::Max(z, f->SharedMesh->GetBounds().Size());
    return Engine::Vector3::Scale(a, z).Magnitude();
}

void SplineInstantiator::UpdateInstances(int levelNumber, bool resetRandomSeed) {
    seed_ = levelNumber;
    UpdateInstances(resetRandomSeed);
}

void SplineInstantiator::UpdateInstances(bool resetRandomSeed) {
    ClearDeprecatedInstances();
    TryClearCache();
    InitContainer();
    const Engine::SplineContainer* container = container_.Get();
    // Returning here leaves splineDirty_ set, so a pending refresh is tried again at each update
    // until there is a container and an item.
    if (!container || items_.empty()) return;

    // Seeding makes the same settings give the same layout. The global generator is shared, so
    // without restoring the saved state later users would continue from this seed's sequence.
    const Engine::Random::State saved = Engine::Random::GetState();
    Engine::Random::InitState(seed_);
    Placement placement = BeginPlacement(*container);
    // Must come before the first spawn, since GetTemplateIndex draws up to maxProbability_.
    EnsureItemsValidity();
    lastStep_ = 0;
    for (int spline = 0; spline < container->Count(); ++spline)
        if (!PlaceAlongSpline(spline, placement)) break;
    splineDirty_ = false;
    if (resetRandomSeed) Engine::Random::SetState(saved);
}

SplineInstantiator::Placement SplineInstantiator::BeginPlacement(const Engine::SplineContainer& container) {
    Placement placement;
    lengthsCache_.clear();
    for (int i = 0; i < container.Count(); ++i) {
        lengthsCache_.push_back(container.CalculateLength(i));
        placement.totalLength += lengthsCache_.back();
    }
    // Drawn whatever the method, so the draws that follow do not depend on it.
    placement.spacingDraw = Engine::Random::Range(spacing_.x, spacing_.y);
    if (method_ == Method::InstanceCount) {
        const float count = placement.spacingDraw;
        const float total = placement.totalLength;
        // One instance goes to the middle; fewer than one to beyond the end (none).
        placement.distance = count == 1 ? total / 2 : (count < 1 ? total + 1 : 0);
        // The drawn count loses its fraction: 4.6 counts as 4. On an open spline of length 12 that
        // leaves three gaps of 4, with instances at 0, 4, 8 and 12.
        const float whole = std::trunc(count);
        const bool singleClosed = container.Count() == 1 && container[0].Closed();
        placement.interval = singleClosed ? total / whole : total / (whole - 1);
    }
    return placement;
}

bool SplineInstantiator::PlaceAlongSpline(int spline, Placement& placement) {
    const float length = lengthsCache_[static_cast<size_t>(spline)];
    // Written as a negated test so that NaN is refused too; the length is a divisor below.
    // Instances left from an earlier placement are removed before the pass ends.
    if (!(length > 0) || !std::isfinite(length)) {
        Engine::Log::Warning("SplineInstantiator '" + Owner().Name() + "': spline " + std::to_string(spline) +
                             " has no length; the placement ends there");
        DestroyInstancesFrom(placement.nextInstance);
        return false;
    }
    const float endLimit = length + END_TOLERANCE;
    timesCache_.clear();
    bool skipped = false;
    if (method_ == Method::InstanceCount) {
        // A distance carried beyond this whole spline passes over it.
        skipped = placement.distance > endLimit && placement.distance <= placement.totalLength + END_TOLERANCE;
        if (skipped) placement.distance -= length;
    } else {
        placement.distance = 0;
    }
    Step step = Step::Next;
    while (!skipped && step == Step::Next && placement.distance <= endLimit) {
        // Spawning comes before the step, because the automatic linear step measures the instance
        // just made.
        if (!SpawnTemplate(placement.nextInstance)) break;
        timesCache_.push_back(placement.distance / length);
        step = NextDistance(spline, length, endLimit, placement);
        ++placement.nextInstance;
    }
    if (step == Step::Stalled)
        Engine::Log::Warning("SplineInstantiator '" + Owner().Name() +
                             "': the step along the spline is zero; the placement ends there");

    // An earlier placement may have made more instances than this one has reached; the surplus
    // goes, so that the list ends at nextInstance.
    DestroyInstancesFrom(placement.nextInstance);
    for (int k = placement.firstOfSpline; k < placement.nextInstance; ++k) {
        const auto local = static_cast<size_t>(k - placement.firstOfSpline);
        // The last instance on a spline has no successor and gets the spline's end, 1, as its next
        // time.
        const float nextTime = local + 1 < timesCache_.size() ? timesCache_[local + 1] : 1.0f;
        PlaceInstance(spline, k, timesCache_[local], nextTime);
    }
    placement.firstOfSpline = placement.nextInstance;
    return step != Step::Stalled;
}

SplineInstantiator::Step SplineInstantiator::NextDistance(int spline, float length, float endLimit,
                                                          Placement& placement) {
    switch (method_) {
        case Method::InstanceCount: return InstanceCountStep(length, endLimit, placement);
        case Method::SpacingDistance: return SpacingDistanceStep(placement);
        case Method::LinearDistance: return LinearDistanceStep(spline, length, placement);
    }
    // Reached only if method_ holds a number outside the enum; Stalled then ends the loop.
    return Step::Stalled;
}

SplineInstantiator::Step SplineInstantiator::InstanceCountStep(float length, float endLimit,
                                                               Placement& placement) const {
    if (placement.spacingDraw <= 1) {
        placement.distance += placement.totalLength;  // a single instance: past every end
        return Step::Next;
    }
    // Two splines of length 10 with an interval of 4 get 0, 4 and 8 on the first; the next
    // position, 12, carries over as 2, so the second gets 2, 6 and 10.
    const float next = placement.distance + placement.interval;
    if (next > endLimit && placement.distance < length) {
        placement.distance = next - length;  // the rest carries into the next spline
        return Step::SplineDone;
    }
    placement.distance = next;
    return Step::Next;
}

SplineInstantiator::Step SplineInstantiator::SpacingDistanceStep(Placement& placement) const {
    const float spacing = Engine::Random::Range(spacing_.x, spacing_.y);
    placement.distance += spacing;
    // A step that is not positive would keep the loop from ever reaching the end of the spline.
    return spacing > 0 ? Step::Next : Step::Stalled;
}

SplineInstantiator::Step SplineInstantiator::LinearDistanceStep(int spline, float length, Placement& placement) {
    float straightLine = 0;
    if (std::isnan(spacing_.y)) {
        const float automatic = AutomaticLinearStep(instances_[static_cast<size_t>(placement.nextInstance)]);
        if (automatic > 0) lastStep_ = automatic;
        straightLine = lastStep_;
    } else {
        straightLine = Engine::Random::Range(spacing_.x, spacing_.y);
    }
    const float fromTime = timesCache_.back();
    float nextTime = 0;
    container_->GetPointAtLinearDistance(spline, fromTime, straightLine, nextTime);
    // One past the length exceeds endLimit and ends the loop. Otherwise the time turns back into a
    // distance: 0.3 on a length of 10 gives 3.
    placement.distance = nextTime >= 1 ? length + 1 : length * nextTime;
    // A time that has not moved on is accepted only at the spline's end; anywhere else the loop
    // would go on spawning at the same spot.
    const bool advanced = straightLine > 0 && !(nextTime <= fromTime && nextTime < 1);
    return advanced ? Step::Next : Step::Stalled;
}

void SplineInstantiator::GetCustomSpaceAxis(OffsetSpace space, Engine::Vector3 splineUp, Engine::Vector3 direction,
                                            const Engine::SceneNode& instance, Engine::Vector3& up,
                                            Engine::Vector3& forward) const {
    switch (space) {
        case OffsetSpace::Spline:
            up = splineUp;
            forward = direction;
            break;
        // These axes are read from the instance's present rotation, so PlaceInstance must have
        // aligned it before asking for them.
        case OffsetSpace::Object:
            up = instance.Up();
            forward = instance.Forward();
            break;
        case OffsetSpace::Local:
            up = Node().Up();
            forward = Node().Forward();
            break;
        case OffsetSpace::World:
            up = Engine::Vector3::Up();
            forward = Engine::Vector3::Forward();
            break;
    }
}

void SplineInstantiator::PlaceInstance(int spline, int instanceIndex, float t, float nextT) {
    Engine::SceneObject* object = instances_[static_cast<size_t>(instanceIndex)].object.Get();
    if (!object) return;
    Engine::SceneNode& node = object->Node();
    const Engine::SplineContainer& container = *container_;
    Engine::Vector3 p, tangent, u;
    container.Evaluate(spline, t, p, tangent, u);
    node.SetPosition(p);
    // LinearDistance aims each instance straight at the next one's point, so that pieces join as
    // chords of the curve; the other methods follow the tangent.
    Engine::Vector3 direction =
        method_ == Method::LinearDistance ? container.EvaluatePosition(spline, nextT) - p : tangent;
    u = NormalizeOrZero(u, SMALLEST_NORMAL);
    direction = NormalizeOrZero(direction, SMALLEST_NORMAL);
    if (space_ == Space::Local) {
        u = Node().Up();
        direction = Node().Forward();
    } else if (space_ == Space::World) {
        u = Engine::Vector3::Up();
        direction = Engine::Vector3::Forward();
    }
    // Turns the chosen forward and up axes onto Z and Y, so that after LookRotation the item's own
    // forward_ axis points along the direction.
    const Engine::Quaternion remap =
        Engine::Quaternion::Inverse(Engine::Quaternion::LookRotation(AxisVector(forward_), AxisVector(up_)));
    node.SetRotation(Engine::Quaternion::LookRotation(direction, u) * remap);

    auto axes = [&](const Vector3Offset& offset, Engine::Vector3& U, Engine::Vector3& F) {
        U = u;
        F = direction;
        if (offset.hasCustomSpace()) GetCustomSpaceAxis(offset.space, u, direction, node, U, F);
    };
    if (positionOffset_.hasOffset()) {
        Engine::Vector3 U, F;
        axes(positionOffset_, U, F);
        const Engine::Vector3 o = positionOffset_.GetNextOffset();
        // Up Y and forward Z give right X. On a spline heading along X, an offset of (0.5, 0, 2)
        // therefore moves the instance 2 along X and 0.5 along negative Z.
        const Engine::Vector3 right = NormalizedCross(U, F);
        node.SetPosition(node.Position() + right * o.x + U * o.y + F * o.z);
    }
    if (scaleOffset_.hasOffset()) {
        Engine::Vector3 U, F;
        axes(scaleOffset_, U, F);
        // Local scale is measured along the instance's own axes, so the world-space axes are
        // brought into its frame before the offset is added.
        U = NormalizeOrZero(node.InverseTransformDirection(U), 0.00001f * 0.00001f);
        F = NormalizeOrZero(node.InverseTransformDirection(F), 0.00001f * 0.00001f);
        const Engine::Vector3 o = scaleOffset_.GetNextOffset();
        const Engine::Vector3 right = NormalizedCross(U, F);
        node.SetLocalScale(node.LocalScale() + right * o.x + U * o.y + F * o.z);
    }
    // Rotation comes last because the position and scale offsets read the aligned orientation. The
    // x angle turns about right, y about up, and z about the forward axis already turned by the
    // other two.
    if (rotationOffset_.hasOffset()) {
        Engine::Vector3 U, F;
        axes(rotationOffset_, U, F);
        const bool objectSpace = rotationOffset_.hasCustomSpace() && rotationOffset_.space == OffsetSpace::Object;
        const Engine::Vector3 o = rotationOffset_.GetNextOffset();
        const Engine::Vector3 right = NormalizedCross(U, F);
        const Engine::Vector3 f2 =
            Engine::Quaternion::AngleAxis(o.y, U) * (Engine::Quaternion::AngleAxis(o.x, right) * F);
        const Engine::Vector3 u2 =
            Engine::Quaternion::AngleAxis(o.x, right) * (Engine::Quaternion::AngleAxis(o.z, f2) * U);
        // In object space the axes came from the instance itself and already contain remap;
        // applying it again would turn the item twice.
        node.SetRotation(Engine::Quaternion::LookRotation(f2, u2) *
                         (objectSpace ? Engine::Quaternion::Identity() : remap));
    }
}

}  // namespace Brakmor::LevelGeneration
