#pragma once
#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector3.h"
#include "framework/CameraUtils/CameraShakeInstance.h"

namespace KorVane::CameraUtils {

class CameraShakePreset;

// On the camera's node: sums up to eight shakes onto the rest pose captured when enabled.
// The returned instances belong to the shaker and live as long as it does.
class CameraShaker : public Engine::Component {
    BRAKMOR_REFLECTED(CameraShaker, Engine::Component)

public:
    static constexpr int MAX_CAMERA_SHAKE_INSTANCES = 8;
    static inline Engine::Ref<CameraShaker> Instance;

    Engine::Vector3 DefaultPosInfluence{0.15f, 0.15f, 0.15f};
    Engine::Vector3 DefaultRotInfluence{1, 1, 1};
    // Multiplier by distance in world units from the shaker.
    Engine::Curve DistanceFalloff = Engine::Curve::Constant(0, 1, 1);

    CameraShaker();
    ~CameraShaker() override;

    // Null when all eight are busy (the request is dropped).
    CameraShakeInstance* Shake(const CameraShakePreset& preset);
    CameraShakeInstance* Shake(const CameraShakePreset& preset, Engine::Vector3 position);
    CameraShakeInstance* ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime);
    CameraShakeInstance* ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime,
                                   Engine::Vector3 posInfluence, Engine::Vector3 rotInfluence);

    int ActiveInstances() const { return activeInstances_; }

    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    CameraShakeInstance* TakeFree();
    void Release(int index);
    void ReleaseAll();

    std::array<std::unique_ptr<CameraShakeInstance>, MAX_CAMERA_SHAKE_INSTANCES> instances_;     // storage
    std::array<CameraShakeInstance*, MAX_CAMERA_SHAKE_INSTANCES> cameraShakeInstancesBuffer_{};  // free stack
    std::array<CameraShakeInstance*, MAX_CAMERA_SHAKE_INSTANCES> activeCameraShakeInstances_{};
    int activeInstances_ = 0;
    Engine::Vector3 restPositionOffset_;
    Engine::Vector3 restRotationOffset_;
    Engine::Vector3 posAddShake_;
    Engine::Vector3 rotAddShake_;
};

}  // namespace KorVane::CameraUtils
