/*
 * Adds up the running shakes once a frame and writes the sum onto the node's rest pose. Shake and
 * ShakeOnce take an instance from a fixed pool and start it; OnUpdate first hands back those that
 * have finished, then steps the rest. Active and free instances each fill the front of their own
 * array, and activeInstances_ gives the length of both. OnEnable has to capture the rest pose
 * before any update uses it.
 */
#include "framework/CameraUtils/CameraShaker.h"

#include "engine/core/SceneNode.h"
#include "framework/CameraUtils/CameraShakePreset.h"

namespace KorVane::CameraUtils {

BRAKMOR_REFLECT(CameraShaker) {
    type.Field("DefaultPosInfluence", &CameraShaker::DefaultPosInfluence);
    type.Field("DefaultRotInfluence", &CameraShaker::DefaultRotInfluence);
    type.Field("DistanceFalloff", &CameraShaker::DistanceFalloff);
}

CameraShaker::CameraShaker() {
    for (size_t i = 0; i < instances_.size(); ++i) {
        instances_[i] = std::make_unique<CameraShakeInstance>();
        cameraShakeInstancesBuffer_[i] = instances_[i].get();
    }
}

CameraShaker::~CameraShaker() = default;

void CameraShaker::OnCreate() { Instance = this; }

void CameraShaker::OnEnable() {
    Instance = this;
    // Offsets are added to this pose, so a local move made while enabled is overwritten by the
    // next shake.
    restPositionOffset_ = Node().LocalPosition();
    restRotationOffset_ = Node().LocalEulerAngles();
}

void CameraShaker::OnDisable() {
    ReleaseAll();
    // Back to the rest pose, so the next enable does not take a shaken pose as its rest.
    Node().SetLocalPosition(restPositionOffset_);
    Node().SetLocalEulerAngles(restRotationOffset_);
}

CameraShakeInstance* CameraShaker::Shake(const CameraShakePreset& preset) {
    CameraShakeInstance* instance = TakeFree();
    if (instance) instance->Activate(preset, 1);
    return instance;
}

CameraShakeInstance* CameraShaker::Shake(const CameraShakePreset& preset, Engine::Vector3 position) {
    // Evaluated once at the start; later movement does not change the strength of a running shake.
    const float multiplier = DistanceFalloff.Evaluate(Engine::Vector3::Distance(Node().Position(), position));
    CameraShakeInstance* instance = TakeFree();
    if (instance) instance->Activate(preset, multiplier);
    return instance;
}

CameraShakeInstance* CameraShaker::ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime) {
    return ShakeOnce(magnitude, roughness, fadeInTime, fadeOutTime, DefaultPosInfluence, DefaultRotInfluence);
}

CameraShakeInstance* CameraShaker::ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime,
                                             Engine::Vector3 posInfluence, Engine::Vector3 rotInfluence) {
    CameraShakeInstance* instance = TakeFree();
    if (instance) instance->Activate(magnitude, roughness, fadeInTime, fadeOutTime, posInfluence, rotInfluence, false);
    return instance;
}

void CameraShaker::OnUpdate() {
    if (activeInstances_ == 0) return;
    posAddShake_ = Engine::Vector3::Zero();
    rotAddShake_ = Engine::Vector3::Zero();
    // Runs backwards because Release moves the last active entry into the gap, and that entry has
    // then been checked already.
    for (int i = activeInstances_ - 1; i >= 0; --i)
        if (activeCameraShakeInstances_[static_cast<size_t>(i)]->state == CameraShakeState::Inactive) Release(i);
    // Each instance steps twice a frame: once for position, once for rotation.
    for (int i = 0; i < activeInstances_; ++i) {
        CameraShakeInstance& shake = *activeCameraShakeInstances_[static_cast<size_t>(i)];
        // Two steps a frame also mean that fades and noise advance by twice the frame time.
        posAddShake_ += Engine::Vector3::Scale(shake.UpdateShake(), shake.PositionInfluence);
        rotAddShake_ += Engine::Vector3::Scale(shake.UpdateShake(), shake.RotationInfluence);
    }
    // When the last shake has just been released both sums are zero, so this puts the node back at
    // rest before later frames return early.
    Node().SetLocalPosition(restPositionOffset_ + posAddShake_);
    Node().SetLocalEulerAngles(restRotationOffset_ + rotAddShake_);
}

CameraShakeInstance* CameraShaker::TakeFree() {
    if (activeInstances_ >= MAX_CAMERA_SHAKE_INSTANCES) return nullptr;
    // Top of the free stack: slot 7 with none active, slot 4 with three active.
    const auto freeSlot = static_cast<size_t>(MAX_CAMERA_SHAKE_INSTANCES - 1 - activeInstances_);
    CameraShakeInstance* instance = cameraShakeInstancesBuffer_[freeSlot];
    cameraShakeInstancesBuffer_[freeSlot] = nullptr;
    activeCameraShakeInstances_[static_cast<size_t>(activeInstances_)] = instance;
    ++activeInstances_;
    return instance;
}

void CameraShaker::Release(int index) {
    if (index < 0 || index >= activeInstances_) return;
    const auto i = static_cast<size_t>(index);
    const auto last = static_cast<size_t>(activeInstances_ - 1);
    // With three active this writes slot 5, which is the top of the free stack once the count
    // drops to two. It has to read entry i before the last entry overwrites it.
    cameraShakeInstancesBuffer_[static_cast<size_t>(MAX_CAMERA_SHAKE_INSTANCES - activeInstances_)] =
        activeCameraShakeInstances_[i];
    activeCameraShakeInstances_[i] = activeCameraShakeInstances_[last];
    activeCameraShakeInstances_[last] = nullptr;
    --activeInstances_;
}

void CameraShaker::ReleaseAll() {
    for (int i = 0; i < activeInstances_; ++i) {
        // Fills the free stack from the top down: three active go to slots 7, 6 and 5, above the
        // five still free.
        cameraShakeInstancesBuffer_[static_cast<size_t>(MAX_CAMERA_SHAKE_INSTANCES - 1 - i)] =
            activeCameraShakeInstances_[static_cast<size_t>(i)];
        activeCameraShakeInstances_[static_cast<size_t>(i)] = nullptr;
    }
    activeInstances_ = 0;
}

}  // namespace KorVane::CameraUtils
