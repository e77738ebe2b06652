#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathCodecs.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/MinMaxCurve.h"
#include "engine/particles/MinMaxGradient.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleBurst.h"

namespace Engine {

enum class ParticleSimulationSpace { Local = 0, World = 1 };
// What scales the emission shape in world simulation: the node's world scale, its local
// scale only, or nothing.
enum class ParticleScalingMode { Hierarchy = 0, Local = 1, Shape = 2 };
// What happens once the system has stopped and its last particle has died.
enum class ParticleStopAction { None = 0, Disable = 1, Destroy = 2, Callback = 3 };
enum class ParticleShape { Sphere = 0, Cone = 1, Box = 2 };
enum class ParticleStopBehavior { StopEmitting = 0, StopEmittingAndClear = 1 };
enum class ParticleSheetMode { Grid = 0, Sprites = 1 };
enum class ParticleSheetAnimation { WholeSheet = 0, SingleRow = 1 };

// Emits and moves particles in its per-frame update (scaled time). A cycle lasts Duration
// seconds; a looping system starts the next one, another stops emitting and, when its last
// particle is gone, stops and runs its StopAction (Callback: OnParticlesStopped of IParticlesStoppedHandler on every
// component of its object). Particle systems on child objects are played, stopped and
// cleared with their parent unless asked otherwise. Random draws come from the system's own
// generator (seeded with RandomSeed, or a fresh seed each play), never the global one.
// Cones and boxes emit along the node's forward (+z) axis.
class ParticleSystem : public Component {
    BRAKMOR_REFLECTED(ParticleSystem, Component)
public:
    // Main.
    float Duration = 5;
    bool Looping = true;
    float StartDelay = 0;
    MinMaxCurve StartLifetime = 5.0f;
    MinMaxCurve StartSpeed = 5.0f;
    MinMaxCurve StartSize = 1.0f;
    MinMaxCurve StartRotation = 0.0f;  // degrees
    MinMaxGradient StartColor;
    float GravityModifier = 0;
    ParticleSimulationSpace SimulationSpace = ParticleSimulationSpace::Local;
    ParticleScalingMode ScalingMode = ParticleScalingMode::Local;
    int MaxParticles = 1000;
    // Plays whenever its object becomes active.
    bool PlayOnEnable = true;
    ParticleStopAction StopAction = ParticleStopAction::None;
    bool UseAutoRandomSeed = true;
    int RandomSeed = 0;

    // Emission.
    bool EmissionEnabled = true;
    MinMaxCurve RateOverTime = 10.0f;  // per second, over the cycle
    std::vector<ParticleBurst> Bursts;

    // Shape.
    bool ShapeEnabled = true;
    ParticleShape Shape = ParticleShape::Cone;
    float ShapeAngle = 25;  // cone half-angle, degrees
    float ShapeRadius = 1;
    Vector3 ShapeBoxSize = Vector3::One();

    // Over lifetime (time is the particle's normalised age).
    bool SizeOverLifetimeEnabled = false;
    MinMaxCurve SizeOverLifetime = 1.0f;
    bool ColorOverLifetimeEnabled = false;
    MinMaxGradient ColorOverLifetime;

    // Texture-sheet frames.
    bool TextureSheetEnabled = false;
    ParticleSheetMode SheetMode = ParticleSheetMode::Grid;
    int TilesX = 1;
    int TilesY = 1;
    ParticleSheetAnimation SheetAnimation = ParticleSheetAnimation::WholeSheet;
    int SheetRowIndex = 0;
    bool SheetRandomRow = false;
    MinMaxCurve FrameOverTime = MinMaxCurve::FromCurve(1, Curve::Linear(0, 0, 1, 1));
    MinMaxCurve StartFrame = 0.0f;
    int SheetCycles = 1;
    int SheetSpriteCount = 0;  // frames of the sprite list in Sprites mode

    // Control.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Emits now from the shape at the node (or at a world position), ignoring the delay.
    void Emit(int count, bool withChildren = false);
    void EmitAt(Vector3 worldPosition, int count, bool withChildren = false);
    // Runs the simulation by dt seconds now (tests, prewarming).
    void Simulate(float dt);

    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return emitting_; }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    // Seconds into the current cycle.
    float Time() const { return time_; }
    void SetTime(float seconds);
    int ParticleCount() const { return static_cast<int>(particles_.size()); }

    // Copies the live particles into `out` (resized); returns their number.
    int GetParticles(std::vector<Particle>& out) const;
    // Replaces the live particles with the first `count` of `in`; those with no remaining
    // lifetime die at the next update.
    void SetParticles(const std::vector<Particle>& in, int count);
    const std::vector<Particle>& Particles() const { return particles_; }

    float CurrentSize(const Particle& p) const;
    Color CurrentColor(const Particle& p) const;
    // Frames of the texture sheet and the frame a particle shows now.
    int SheetFrameCount() const;
    int SheetFrame(const Particle& p) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void Children(std::vector<ParticleSystem*>& out) const;
    void EmitOne(bool atPosition, Vector3 worldPosition);
    void EmitOverInterval(float from, float to, float dt);
    void Finish();
    float Random01();
    uint32_t NextRandom();

    std::vector<Particle> particles_;
    float time_ = 0;
    float delayLeft_ = 0;
    float emitAccumulator_ = 0;
    uint32_t random_ = 0x9E3779B9u;
    bool playing_ = false;
    bool emitting_ = false;
};

}  // namespace Engine
