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
    for (size_t i = 0; i < _instances.size(); ++i) {
        _instances[i] = std::make_unique<CameraShakeInstance>();
        _cameraShakeInstancesBuffer[i] = _instances[i].get();
    }
}

CameraShaker::~CameraShaker() = default;

void CameraShaker::OnCreate() { Instance = this; }

void CameraShaker::OnEnable() {
    Instance = this;
    _restPositionOffset = Node().LocalPosition();
    _restRotationOffset = Node().LocalEulerAngles();
}

void CameraShaker::OnDisable() {
    ReleaseAll();
    // Back to the rest pose, so the next enable does not take a shaken pose as its rest.
    Node().SetLocalPosition(_restPositionOffset);
    Node().SetLocalEulerAngles(_restRotationOffset);
}

CameraShakeInstance* CameraShaker::Shake(const CameraShakePreset& preset) {
    CameraShakeInstance* instance = TakeFree();
    if (instance) instance->Activate(preset, 1);
    return instance;
}

CameraShakeInstance* CameraShaker::Shake(const CameraShakePreset& preset, Engine::Vector3 position) {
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
    if (_activeInstances == 0) return;
    _posAddShake = Engine::Vector3::Zero();
    _rotAddShake = Engine::Vector3::Zero();
    for (int i = _activeInstances - 1; i >= 0; --i)
        if (_activeCameraShakeInstances[static_cast<size_t>(i)]->state == CameraShakeState::Inactive) Release(i);
    // Each instance steps twice a frame: once for position, once for rotation.
    for (int i = 0; i < _activeInstances; ++i) {
        CameraShakeInstance& shake = *_activeCameraShakeInstances[static_cast<size_t>(i)];
        _posAddShake += Engine::Vector3::Scale(shake.UpdateShake(), shake.PositionInfluence);
        _rotAddShake += Engine::Vector3::Scale(shake.UpdateShake(), shake.RotationInfluence);
    }
    Node().SetLocalPosition(_restPositionOffset + _posAddShake);
    Node().SetLocalEulerAngles(_restRotationOffset + _rotAddShake);
}

CameraShakeInstance* CameraShaker::TakeFree() {
    if (_activeInstances >= MAX_CAMERA_SHAKE_INSTANCES) return nullptr;
    const auto freeSlot = static_cast<size_t>(MAX_CAMERA_SHAKE_INSTANCES - 1 - _activeInstances);
    CameraShakeInstance* instance = _cameraShakeInstancesBuffer[freeSlot];
    _cameraShakeInstancesBuffer[freeSlot] = nullptr;
    _activeCameraShakeInstances[static_cast<size_t>(_activeInstances)] = instance;
    ++_activeInstances;
    return instance;
}

void CameraShaker::Release(int index) {
    if (index < 0 || index >= _activeInstances) return;
    const auto i = static_cast<size_t>(index);
    const auto last = static_cast<size_t>(_activeInstances - 1);
    _cameraShakeInstancesBuffer[static_cast<size_t>(MAX_CAMERA_SHAKE_INSTANCES - _activeInstances)] =
        _activeCameraShakeInstances[i];
    _activeCameraShakeInstances[i] = _activeCameraShakeInstances[last];
    _activeCameraShakeInstances[last] = nullptr;
    --_activeInstances;
}

void CameraShaker::ReleaseAll() {
    for (int i = 0; i < _activeInstances; ++i) {
        _cameraShakeInstancesBuffer[static_cast<size_t>(MAX_CAMERA_SHAKE_INSTANCES - 1 - i)] =
            _activeCameraShakeInstances[static_cast<size_t>(i)];
        _activeCameraShakeInstances[static_cast<size_t>(i)] = nullptr;
    }
    _activeInstances = 0;
}

}  // namespace KorVane::CameraUtils
