#pragma once
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/particles/Particle.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"

namespace Engine {
class ParticleSystem;
}

namespace KorVane::UI {

// Draws the live particles of the particle system on the same object as UI quads, so effects
// sort and mask with the UI; the system's own renderer is switched off.
class CanvasParticleSystem : public Engine::Graphic {
    BRAKMOR_REFLECTED(CanvasParticleSystem, Engine::Graphic)

public:
    static constexpr int MaxParticleCount = 14000;

    // Kept for content: the UI rebuilds every graphic at every draw.
    bool UseAfterUpdate = true;
    // Turned particles are turned by their 3D rotation instead of in the UI plane.
    bool Use3dRotation = false;
    // Required; its texture is drawn when set.
    Engine::AssetRef<Engine::Material> Material;

    void OnCreate() override;
    void OnStart() override;
    // False without a particle system on the object or without a material.
    bool Initialize();

    void StartParticleEmission();
    void StopParticleEmission();
    void PauseParticleEmission();

    std::vector<Engine::Particle>& Particles() const;

    const Engine::Texture* MainTexture() const override;
    void FillMesh(Engine::UiMesh& mesh) const override;

    // The texture rectangle (left, bottom, right, top) a particle shows.
    Engine::Vector4 ParticleUv(const Engine::Particle& p) const;

private:
    Engine::Ref<Engine::ParticleSystem> system_;
    mutable std::vector<Engine::Particle> particles_;
    Engine::Vector4 imageUv_{0, 0, 1, 1};
    int textureSheetAnimationFrames_ = 0;
    Engine::Vector2 textureSheetAnimationFrameSize_;
    bool initialized_ = false;
};

}  // namespace KorVane::UI
