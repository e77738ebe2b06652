/*
 * Draws the particle system on the same object as quads in the UI mesh, in place of its own
 * renderer. Initialize() finds the system, adjusts its settings and caches the texture sheet's
 * frame count and frame size. FillMesh() fetches the particles into a reused buffer and emits four
 * vertices and two triangles for each, with ParticleUv() choosing the sheet frame. Because the
 * frame data is cached while the tile counts are read live, Initialize() must run again after the
 * sheet layout changes.
 */
#include "framework/UI/CanvasParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiMesh.h"

namespace KorVane::UI {

using Engine::ParticleSystem;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Vector4;

BRAKMOR_REFLECT(CanvasParticleSystem) {
    type.Field("UseAfterUpdate", &CanvasParticleSystem::UseAfterUpdate)
        .Field("Use3dRotation", &CanvasParticleSystem::Use3dRotation)
        .Field("Material", &CanvasParticleSystem::Material);
}

void CanvasParticleSystem::OnCreate() {
    Graphic::OnCreate();
    if (!Initialize()) {
        Engine::Log::Warning("CanvasParticleSystem on \"" + Owner().Name() +
                             "\": needs a particle system on its object and a material; switched off");
        SetEnabled(false);
    }
}

void CanvasParticleSystem::OnStart() {
    ParticleSystem* system = system_.Get();
    // A system that is not meant to play on enable is emptied once at the start; the flag keeps a
    // later call from clearing it again.
    if (!initialized_ && system && !system->PlayOnEnable) {
        system->Stop(true, Engine::ParticleStopBehavior::StopEmittingAndClear);
        initialized_ = true;
    }
}

bool CanvasParticleSystem::Initialize() {
    if (!system_.Get()) system_ = Owner().GetComponent<ParticleSystem>();
    ParticleSystem* system = system_.Get();
    // Returns before any setting of the system or its renderer is changed.
    if (!system || !Material) return false;
    // Only ever lowers the limit; a smaller one set in the content is kept.
    system->MaxParticles = std::min(system->MaxParticles, MaxParticleCount);
    // Otherwise the particles would be drawn twice, by their own renderer and by the UI.
    if (auto* renderer = Owner().GetComponent<Engine::ParticleRenderer>()) renderer->SetEnabled(false);
    system->ScalingMode = Engine::ParticleScalingMode::Hierarchy;

    imageUv_ = {0, 0, 1, 1};
    textureSheetAnimationFrames_ = 0;
    textureSheetAnimationFrameSize_ = {};
    if (system->TextureSheetEnabled) {
        if (system->SheetMode == Engine::ParticleSheetMode::Sprites) {
            // The engine's particle systems carry no sprite list: the frames show the whole image.
            textureSheetAnimationFrames_ = system->SheetSpriteCount;
        } else {
            // Tile counts below 1 are raised to 1, which keeps the divisions below valid. A 4 by 2
            // sheet gives 8 frames of size 0.25 by 0.5.
            const int tx = std::max(1, system->TilesX), ty = std::max(1, system->TilesY);
            textureSheetAnimationFrames_ = tx * ty;
            textureSheetAnimationFrameSize_ = {1.0f / static_cast<float>(tx), 1.0f / static_cast<float>(ty)};
        }
    }
    return true;
}

void CanvasParticleSystem::StartParticleEmission() {
    if (ParticleSystem* s = system_.Get()) {
        s->SetTime(0);
        s->Play();
    }
}

void CanvasParticleSystem::StopParticleEmission() {
    if (ParticleSystem* s = system_.Get()) s->Stop(true, Engine::ParticleStopBehavior::StopEmittingAndClear);
}

// Unlike StopParticleEmission(), this does not clear the particles already alive.
void CanvasParticleSystem::PauseParticleEmission() {
    if (ParticleSystem* s = system_.Get()) s->Stop(true, Engine::ParticleStopBehavior::StopEmitting);
}

std::vector<Engine::Particle>& CanvasParticleSystem::Particles() const {
    // Reserving at least one element makes the capacity non-zero, so this happens once and later
    // draws reuse the storage. The contents are scratch data, overwritten by the next fill.
    if (particles_.capacity() == 0)
        if (const ParticleSystem* s = system_.Get())
            particles_.reserve(static_cast<size_t>(std::max(1, s->MaxParticles)));
    return particles_;
}

const Engine::Texture* CanvasParticleSystem::MainTexture() const {
    return Material && Material->texture ? Material->texture.get() : nullptr;
}

Vector4 CanvasParticleSystem::ParticleUv(const Engine::Particle& p) const {
    const ParticleSystem* system = system_.Get();
    if (!system || !system->TextureSheetEnabled || textureSheetAnimationFrames_ <= 0) return imageUv_;
    // Age runs from 0 at birth to 1 at death: a start lifetime of 2 with 0.5 remaining gives 0.75.
    // A particle without a lifetime counts as fully aged.
    const float t = p.startLifetime > 0 ? 1.0f - p.remainingLifetime / p.startLifetime : 1.0f;
    const float seed = static_cast<float>(p.randomSeed);
    // fmod with a divisor of 0 would give NaN, so a newborn particle passes 0 instead.
    float g = system->FrameOverTime.Evaluate(t, t > 0 ? std::fmod(seed, t) : 0.0f);
    g *= static_cast<float>(std::max(1, system->SheetCycles));
    // Keeps only the fraction, so the animation repeats once per cycle: 0.75 over 3 cycles is
    // 2.25, which becomes 0.25.
    g = Engine::Math::Clamp01(g - std::floor(g));
    const float start = system->StartFrame.Evaluate(t, static_cast<float>(p.randomSeed) * 2.3283064e-10f);
    const int frames = textureSheetAnimationFrames_;
    const float f = static_cast<float>(frames);
    // Lies just under the frame count so that truncation stays in range: for 8 frames it is
    // 7.9999, giving index 7 at most.
    const float top = f - 0.0001f;
    const int startIndex =
        static_cast<int>(Engine::Math::Clamp(Engine::Math::Repeat(std::trunc(start * f * f), top), 0.0f, top));

    if (system->SheetMode == Engine::ParticleSheetMode::Sprites) return imageUv_;  // no sprite list: see Initialize

    const int tx = std::max(1, system->TilesX), ty = std::max(1, system->TilesY);
    int frame = 0;
    if (system->SheetAnimation == Engine::ParticleSheetAnimation::WholeSheet) {
        frame = static_cast<int>(std::floor(g * f));
    } else if (system->SheetAnimation == Engine::ParticleSheetAnimation::SingleRow) {
        // The random row comes from the particle's seed, not from a fresh draw, so the particle
        // does not jump between rows from one draw to the next.
        const int row =
            system->SheetRandomRow ? static_cast<int>(p.randomSeed % static_cast<uint32_t>(ty)) : system->SheetRowIndex;
        // In a sheet 4 tiles wide, g = 0.5 in row 1 gives 2 + 4 = frame 6.
        frame = static_cast<int>(std::floor(g * static_cast<float>(tx))) + row * tx;
    }
    // The second modulo brings a negative sum, possible with a negative row index, back into
    // range. With 8 frames, 7 + 6 = 13 wraps to 5.
    const int index = ((startIndex + frame) % frames + frames) % frames;
    const Vector2 size = textureSheetAnimationFrameSize_;
    const float x = size.x * static_cast<float>(index % tx);
    // Frames are numbered from the top row down while v grows upwards, hence the subtraction.
    // Frame 5 of a 4 by 2 sheet is column 1, row 1, so x = 0.25 and y = 1 - 0.5 * 2 = 0.
    const float y = 1.0f - size.y * static_cast<float>(index / tx + 1);
    return {x, y, x + size.x, y + size.y};
}

void CanvasParticleSystem::FillMesh(Engine::UiMesh& mesh) const {
    mesh.Clear();
    const ParticleSystem* system = system_.Get();
    if (!system) return;
    std::vector<Engine::Particle>& buffer = Particles();
    // Only the first n entries are valid; the buffer may hold more.
    const int n = system->GetParticles(buffer);
    if (n <= 0) return;

    const bool worldSpace = system->SimulationSpace == Engine::ParticleSimulationSpace::World;
    const bool shapeScaling = system->ScalingMode == Engine::ParticleScalingMode::Shape;
    const Engine::Canvas* canvas = shapeScaling ? GetCanvas() : nullptr;
    // A missing canvas or a factor of 0 or less falls back to 1, so the divisions below cannot be
    // by 0.
    const float canvasScale = canvas && canvas->EffectiveScaleFactor() > 0 ? canvas->EffectiveScaleFactor() : 1.0f;

    for (int i = 0; i < n; ++i) {
        const Engine::Particle& p = buffer[static_cast<size_t>(i)];
        // UI vertices are local to this node, so world-space particles are converted, while the
        // others are used as they come.
        Vector3 position = worldSpace ? Node().InverseTransformPoint(p.position) : p.position;
        if (shapeScaling) {
            position.x /= canvasScale;
            position.y /= canvasScale;
        }
        const Engine::Color32 color(system->CurrentColor(p));
        const float half = system->CurrentSize(p) * 0.5f;
        const Vector4 uv = ParticleUv(p);  // left, bottom, right, top

        // Both arrays run bottom left, top left, top right, bottom right and must keep the same
        // order. The two triangles share the diagonal between corners 0 and 2.
        const Vector2 offsets[4] = {{-half, -half}, {-half, half}, {half, half}, {half, -half}};
        const Vector2 uvs[4] = {{uv.x, uv.y}, {uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}};
        // The sign is flipped so that a positive particle rotation turns the quad clockwise with y
        // pointing up.
        const float a = -p.Rotation() * Engine::Math::Deg2Rad;
        // Indices count from the start of the whole mesh, so the quad's base is taken before its
        // vertices are added.
        const auto first = static_cast<uint32_t>(mesh.vertices.size());
        for (int c = 0; c < 4; ++c) {
            Vector2 corner{position.x + offsets[c].x, position.y + offsets[c].y};
            if (a != 0 && !Use3dRotation) {
                const float cs = std::cos(a), sn = std::sin(a);
                corner = {position.x + offsets[c].x * cs - offsets[c].y * sn,
                          position.y + offsets[c].x * sn + offsets[c].y * cs};
            } else if (a != 0) {
                // The quad is turned in 3D and its depth dropped, so tilting it away makes it look
                // narrower.
                const Vector3 turned = Engine::Quaternion::Euler(p.rotation3D) * Vector3{offsets[c].x, offsets[c].y, 0};
                corner = {position.x + turned.x, position.y + turned.y};
            }
            mesh.AddVertex(corner, color, uvs[c]);
        }
        mesh.AddTriangle(first, first + 1, first + 2);
        mesh.AddTriangle(first + 2, first + 3, first);
    }
}

}  // namespace KorVane::UI
