/*
 * Runs a particle system from its settings: Play starts a cycle, OnUpdate passes the frame time to
 * Simulate, and Simulate ages and moves the particles, then emits new ones through
 * EmitOverInterval and EmitOne. playing_ and emitting_ are separate because a stopped system goes
 * on playing until its last particle is gone; only then does Simulate call Finish, which runs the
 * stop action. Draws during emission share the random_ state, while a particle's look over its
 * life is computed on demand from its age and its own seed, without further draws.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "engine/particles/IParticlesStoppedHandler.h"

namespace Engine {

// Lists the public settings only; run state such as time_ and particles_ is not registered. A new
// setting needs its own line here.
BRAKMOR_REFLECT(ParticleSystem) {
    type.Field("Duration", &ParticleSystem::Duration)
        .Field("Looping", &ParticleSystem::Looping)
        .Field("StartDelay", &ParticleSystem::StartDelay)
        .Field("StartLifetime", &ParticleSystem::StartLifetime)
        .Field("StartSpeed", &ParticleSystem::StartSpeed)
        .Field("StartSize", &ParticleSystem::StartSize)
        .Field("StartRotation", &ParticleSystem::StartRotation)
        .Field("StartColor", &ParticleSystem::StartColor)
        .Field("GravityModifier", &ParticleSystem::GravityModifier)
        .Field("SimulationSpace", &ParticleSystem::SimulationSpace)
        .Field("ScalingMode", &ParticleSystem::ScalingMode)
        .Field("MaxParticles", &ParticleSystem::MaxParticles)
        .Field("PlayOnEnable", &ParticleSystem::PlayOnEnable)
        .Field("StopAction", &ParticleSystem::StopAction)
        .Field("UseAutoRandomSeed", &ParticleSystem::UseAutoRandomSeed)
        .Field("RandomSeed", &ParticleSystem::RandomSeed)
        .Field("EmissionEnabled", &ParticleSystem::EmissionEnabled)
        .Field("RateOverTime", &ParticleSystem::RateOverTime)
        .Field("Bursts", &ParticleSystem::Bursts)
        .Field("ShapeEnabled", &ParticleSystem::ShapeEnabled)
        .Field("Shape", &ParticleSystem::Shape)
        .Field("ShapeAngle", &ParticleSystem::ShapeAngle)
        .Field("ShapeRadius", &ParticleSystem::ShapeRadius)
        .Field("ShapeBoxSize", &ParticleSystem::ShapeBoxSize)
        .Field("SizeOverLifetimeEnabled", &ParticleSystem::SizeOverLifetimeEnabled)
        .Field("SizeOverLifetime", &ParticleSystem::SizeOverLifetime)
        .Field("ColorOverLifetimeEnabled", &ParticleSystem::ColorOverLifetimeEnabled)
        .Field("ColorOverLifetime", &ParticleSystem::ColorOverLifetime)
        .Field("TextureSheetEnabled", &ParticleSystem::TextureSheetEnabled)
        .Field("SheetMode", &ParticleSystem::SheetMode)
        .Field("TilesX", &ParticleSystem::TilesX)
        .Field("TilesY", &ParticleSystem::TilesY)
        .Field("SheetAnimation", &ParticleSystem::SheetAnimation)
        .Field("SheetRowIndex", &ParticleSystem::SheetRowIndex)
        .Field("SheetRandomRow", &ParticleSystem::SheetRandomRow)
        .Field("FrameOverTime", &ParticleSystem::FrameOverTime)
        .Field("StartFrame", &ParticleSystem::StartFrame)
        .Field("SheetCycles", &ParticleSystem::SheetCycles)
        .Field("SheetSpriteCount", &ParticleSystem::SheetSpriteCount);
}

namespace {
constexpr float GRAVITY = -9.81f;

// Scrambles a running counter so that successive plays get unlike seeds. The counter starts at 0
// in each run of the program, so the sequence of seeds is the same every time. Zero is replaced by
// 1 because NextRandom could not leave it.
uint32_t AutoSeed() {
    static uint32_t counter = 0;
    uint32_t x = ++counter * 0x9E3779B9u;
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    return x ? x : 1;
}
}  // namespace

// A xorshift step: a state of zero would yield zero for ever, so whatever seeds random_ must keep
// it non-zero.
uint32_t ParticleSystem::NextRandom() {
    uint32_t x = random_;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return random_ = x;
}

// The top 24 bits fit a float exactly. Both ends, 0 and 1, can occur, which callers that turn the
// result into an index or count must allow for.
float ParticleSystem::Random01() { return static_cast<float>(NextRandom() >> 8) / 16777215.0f; }

// Takes this system itself out of the list; otherwise calls such as Emit with children would act
// on it twice.
void ParticleSystem::Children(std::vector<ParticleSystem*>& out) const {
    Owner().GetComponentsInChildren(out);
    std::erase(out, this);
}

void ParticleSystem::Play(bool withChildren) {
    // A system that is still playing only resumes emission: its time, delay and random state carry
    // on. The full reset happens only from the finished state, and particles already alive are
    // kept in both cases.
    if (!playing_) {
        playing_ = true;
        emitting_ = true;
        time_ = 0;
        emitAccumulator_ = 0;
        delayLeft_ = std::max(0.0f, StartDelay);
        // Setting the lowest bit keeps the state non-zero, even for a RandomSeed of 0, which gives
        // 1.
        random_ = UseAutoRandomSeed ? AutoSeed() : (static_cast<uint32_t>(RandomSeed) * 2654435761u) | 1u;
    } else {
        emitting_ = true;
    }
    if (withChildren) {
        std::vector<ParticleSystem*> children;
        Children(children);
        // Passing false keeps each child from going through its own children in turn.
        for (ParticleSystem* c : children) c->Play(false);
    }
}

// Leaves playing_ set, even when the particles are cleared. The next Simulate finds the system
// empty and not emitting and calls Finish, so the stop action runs there and not inside this call.
void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    emitting_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) particles_.clear();
    if (withChildren) {
        std::vector<ParticleSystem*> children;
        Children(children);
        for (ParticleSystem* c : children) c->Stop(false, behavior);
    }
}

void ParticleSystem::Clear(bool withChildren) {
    particles_.clear();
    if (withChildren) {
        std::vector<ParticleSystem*> children;
        Children(children);
        for (ParticleSystem* c : children) c->Clear(false);
    }
}

// Moves the position in the cycle only; particles, the remaining delay and the emission remainder
// stay as they are.
void ParticleSystem::SetTime(float seconds) { time_ = std::clamp(seconds, 0.0f, std::max(0.0f, Duration)); }

void ParticleSystem::Emit(int count, bool withChildren) {
    for (int i = 0; i < count; ++i) EmitOne(false, {});
    if (withChildren) {
        std::vector<ParticleSystem*> children;
        Children(children);
        for (ParticleSystem* c : children) c->Emit(count, false);
    }
}

void ParticleSystem::EmitAt(Vector3 worldPosition, int count, bool withChildren) {
    for (int i = 0; i < count; ++i) EmitOne(true, worldPosition);
    if (withChildren) {
        std::vector<ParticleSystem*> children;
        Children(children);
        for (ParticleSystem* c : children) c->EmitAt(worldPosition, count, false);
    }
}

// Creates one particle, or none when MaxParticles are alive. The start values are drawn one after
// another from the system's generator, so with a fixed RandomSeed an added or moved draw changes
// the particles that follow.
void ParticleSystem::EmitOne(bool atPosition, Vector3 worldPosition) {
    if (static_cast<int>(particles_.size()) >= std::max(0, MaxParticles)) return;
    // Curves for start values are read at the position in the system's cycle, 0 to 1, not at the
    // particle's age.
    const float cycle = Duration > 0 ? Math::Clamp01(time_ / Duration) : 0.0f;
    Particle p;
    p.startLifetime = std::max(0.0f, StartLifetime.Evaluate(cycle, Random01()));
    p.remainingLifetime = p.startLifetime;
    const float speed = StartSpeed.Evaluate(cycle, Random01());
    p.startSize = std::max(0.0f, StartSize.Evaluate(cycle, Random01()));
    p.rotation3D = {0, 0, StartRotation.Evaluate(cycle, Random01())};
    p.startColor = StartColor.Evaluate(cycle, Random01());

    Vector3 offset;
    Vector3 direction = Vector3::Forward();
    if (ShapeEnabled) {
        switch (Shape) {
            case ParticleShape::Sphere: {
                Vector3 d;
                // Points of the cube outside the unit ball are drawn again, which makes all
                // directions equally likely; points almost at the centre are too short to
                // normalise.
                do d = Vector3(Random01() * 2 - 1, Random01() * 2 - 1, Random01() * 2 - 1);
                while (d.SqrMagnitude() > 1 || d.SqrMagnitude() < 1e-6f);
                direction = d.Normalized();
                // The cube root spreads particles evenly through the volume: a draw of 0.125 gives
                // half the radius, which encloses an eighth of the ball.
                offset = direction * (ShapeRadius * std::cbrt(Random01()));
                break;
            }
            case ParticleShape::Cone: {
                // The square root spreads particles evenly over the disc: a draw of 0.25 gives
                // half the radius, which encloses a quarter of the area.
                const float r = std::sqrt(Random01());
                const float a = Random01() * 2 * Math::PI;
                const Vector3 disc(std::cos(a) * r, std::sin(a) * r, 0);
                offset = disc * ShapeRadius;
                // The tilt grows from the centre to the rim. At 30 degrees spread is 0.5, so a
                // particle at the rim (r = 1) leaves at 30 degrees and one at the centre goes
                // straight forward.
                const float spread = std::sin(Math::Clamp(ShapeAngle, 0.0f, 90.0f) * Math::Deg2Rad);
                direction =
                    (disc * spread + Vector3::Forward() * std::sqrt(std::max(0.0f, 1 - spread * spread * r * r)))
                        .Normalized();
                break;
            }
            case ParticleShape::Box:
                offset = Vector3::Scale(Vector3(Random01() - 0.5f, Random01() - 0.5f, Random01() - 0.5f), ShapeBoxSize);
                break;
            default: break;  // from the emitter's centre, forward
        }
    }
    // Kept for life: RandomBlend and the random sheet row derive from it, so they do not flicker
    // between frames.
    p.randomSeed = NextRandom();

    const SceneNode& node = Node();
    if (SimulationSpace == ParticleSimulationSpace::World) {
        Vector3 scale = Vector3::One();
        if (ScalingMode == ParticleScalingMode::Hierarchy)
            scale = node.LossyScale();
        else if (ScalingMode == ParticleScalingMode::Local)
            scale = node.LocalScale();
        const Vector3 origin = atPosition ? worldPosition : node.Position();
        // The node's pose is applied once, at birth, so moving the node later leaves these
        // particles alone. Scale affects the offset but not the velocity.
        p.position = origin + node.Rotation() * Vector3::Scale(offset, scale);
        p.velocity = node.Rotation() * direction * speed;
    } else {
        p.position = (atPosition ? node.InverseTransformPoint(worldPosition) : Vector3::Zero()) + offset;
        p.velocity = direction * speed;
    }
    particles_.push_back(p);
}

// Emits for the part of the cycle from `from` up to but not including `to`, so a burst on the
// border of two steps fires once. dt is the length used for the rate.
void ParticleSystem::EmitOverInterval(float from, float to, float dt) {
    if (!EmissionEnabled) return;
    const float cycle = Duration > 0 ? Math::Clamp01(from / Duration) : 0.0f;
    // Fractions carry over to the next step: at 10 per second, a step of 0.25 s adds 2.5, emits 2
    // and keeps 0.5, and the next such step emits 3. Particles refused by MaxParticles are not
    // made up for later.
    emitAccumulator_ += std::max(0.0f, RateOverTime.Evaluate(cycle, Random01())) * dt;
    const int n = static_cast<int>(std::floor(emitAccumulator_));
    emitAccumulator_ -= static_cast<float>(n);
    for (int i = 0; i < n; ++i) EmitOne(false, {});
    for (const ParticleBurst& b : Bursts) {
        // A positive interval makes `at` advance, so the loop for unlimited cycles reaches the
        // break below.
        const float interval = std::max(0.0001f, b.Interval);
        const int cycles = b.Cycles > 0 ? b.Cycles : std::numeric_limits<int>::max();
        for (int c = 0; c < cycles; ++c) {
            const float at = b.Time + interval * static_cast<float>(c);
            if (at >= to || (Duration > 0 && at >= Duration + 1e-6f)) break;
            if (at < from) continue;
            if (Random01() > b.Probability) continue;
            const int lo = std::min(b.MinCount, b.MaxCount), hi = std::max(b.MinCount, b.MaxCount);
            // The factor just below 1 keeps a draw of exactly 1 in range: for 2 to 4 particles,
            // floor(3 * 0.99999) is 2, giving 4 and not 5.
            const int count =
                lo + static_cast<int>(std::floor(Random01() * static_cast<float>(hi - lo + 1) * 0.99999f));
            for (int i = 0; i < count; ++i) EmitOne(false, {});
        }
    }
}

// Ageing and moving come before emission, so particles born in this step keep their full lifetime
// and starting position until the next one.
void ParticleSystem::Simulate(float dt) {
    if (dt < 0) dt = 0;
    // Age and move.
    std::erase_if(particles_, [dt](Particle& p) {
        p.remainingLifetime -= dt;
        return p.remainingLifetime <= 0;
    });
    if (GravityModifier != 0 && !particles_.empty()) {
        Vector3 g(0, GRAVITY * GravityModifier * dt, 0);
        // Gravity points down in the world, so for local particles it is turned into the node's
        // space.
        if (SimulationSpace == ParticleSimulationSpace::Local) g = Node().InverseTransformDirection(g);
        for (Particle& p : particles_) p.velocity += g;
    }
    for (Particle& p : particles_) p.position += p.velocity * dt;

    // Emit.
    if (playing_ && emitting_) {
        float left = dt;
        // Only the time after the delay counts for emission: with 0.1 s of delay left, a step of
        // 0.25 s emits for 0.15 s.
        if (delayLeft_ > 0) {
            const float wait = std::min(delayLeft_, left);
            delayLeft_ -= wait;
            left -= wait;
        }
        const float duration = std::max(0.0001f, Duration);
        // Splits a step at the ends of cycles. With a Duration of 5 and time_ at 4.9, a looping
        // system given 0.3 s emits for 0.1 s up to 5, wraps to 0 and emits for the other 0.2 s.
        while (left > 0 && emitting_) {
            // A remainder within float noise of the cycle's end finishes the cycle in this step.
            const float remaining = duration - time_;
            const bool last = left <= remaining + 1e-5f;
            const float step = last ? left : remaining;
            EmitOverInterval(time_, last && left < remaining ? time_ + step : duration, step);
            time_ += step;
            left -= step;
            if (time_ >= duration - 1e-5f) {
                if (Looping) {
                    time_ = 0;
                } else {
                    time_ = duration;
                    emitting_ = false;
                }
            }
        }
    }
    // Has to stay last, because the stop action may disable or destroy the owner.
    if (playing_ && !emitting_ && particles_.empty()) Finish();
}

void ParticleSystem::Finish() {
    // Cleared before the action runs, so a handler that calls Play gets a full restart.
    playing_ = false;
    switch (StopAction) {
        case ParticleStopAction::None: break;
        case ParticleStopAction::Callback: {
            std::vector<Component*> components;
            Owner().GetComponents(components);
            // The loop runs over its own list of refs, so handlers may change the object's
            // components meanwhile. A null ref is skipped, as dynamic_cast of null gives null.
            std::vector<Ref<Component>> refs(components.begin(), components.end());
            for (const auto& c : refs)
                if (auto* handler = dynamic_cast<IParticlesStoppedHandler*>(c.Get())) handler->OnParticlesStopped();
            break;
        }
        case ParticleStopAction::Disable: Owner().SetActive(false); break;
        case ParticleStopAction::Destroy: World::Current().Destroy(Owner()); break;
        default: break;
    }
}

void ParticleSystem::OnUpdate() {
    // Particles emitted or set by hand are moved and aged even when the system is not playing.
    if (playing_ || !particles_.empty()) Simulate(Time::DeltaTime());
}

void ParticleSystem::OnEnable() {
    // Children are left out; each one follows its own PlayOnEnable.
    if (PlayOnEnable) Play(false);
}

// Ends at once without going through Finish, so no stop action runs. With playing_ cleared, the
// next Play starts from the beginning.
void ParticleSystem::OnDisable() {
    playing_ = false;
    emitting_ = false;
    particles_.clear();
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    out = particles_;
    return ParticleCount();
}

// A count outside the size of `in` is clamped. MaxParticles is not applied here; it only holds
// back new emission.
void ParticleSystem::SetParticles(const std::vector<Particle>& in, int count) {
    count = std::clamp(count, 0, static_cast<int>(in.size()));
    particles_.assign(in.begin(), in.begin() + count);
}

float ParticleSystem::CurrentSize(const Particle& p) const {
    if (!SizeOverLifetimeEnabled) return p.startSize;
    return p.startSize * SizeOverLifetime.Evaluate(p.NormalizedAge(), p.RandomBlend());
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
    if (!ColorOverLifetimeEnabled) return p.startColor;
    return p.startColor * ColorOverLifetime.Evaluate(p.NormalizedAge(), p.RandomBlend());
}

// At least 1 in every mode, so SheetFrame can divide by it.
int ParticleSystem::SheetFrameCount() const {
    if (!TextureSheetEnabled) return 1;
    if (SheetMode == ParticleSheetMode::Sprites) return std::max(1, SheetSpriteCount);
    return std::max(1, TilesX) * std::max(1, TilesY);
}

int ParticleSystem::SheetFrame(const Particle& p) const {
    if (!TextureSheetEnabled) return 0;
    const float t = p.NormalizedAge();
    const float blend = p.RandomBlend();
    float g = FrameOverTime.Evaluate(t, blend) * static_cast<float>(std::max(1, SheetCycles));
    // Keeps the fraction, so two cycles at a curve value of 0.75 give 1.5 and then 0.5. A positive
    // whole number becomes 1, not 0, which holds the last frame at the end of the animation
    // instead of jumping to the first.
    g = Math::Clamp01(g - std::floor(g) + (g > 0 && g == std::floor(g) ? 1.0f : 0.0f));
    const int total = SheetFrameCount();
    // Maps 0 to 1 onto the first to the last frame, rounded: with 16 frames, 0.5 gives frame 8.
    const int start =
        static_cast<int>(Math::Clamp01(StartFrame.Evaluate(t, blend)) * static_cast<float>(total - 1) + 0.5f);
    if (SheetMode == ParticleSheetMode::Grid && SheetAnimation == ParticleSheetAnimation::SingleRow) {
        const int tilesX = std::max(1, TilesX), tilesY = std::max(1, TilesY);
        const int row = SheetRandomRow ? static_cast<int>(p.randomSeed % static_cast<uint32_t>(tilesY))
                                       : std::clamp(SheetRowIndex, 0, tilesY - 1);
        const int frame = std::min(tilesX - 1, static_cast<int>(g * static_cast<float>(tilesX)));
        // The start frame wraps within the row. With 4 by 2 tiles, row 1, g at 0.5 and no start
        // offset, the frame is 1 * 4 + 2 = 6.
        return (row * tilesX + (frame + start) % tilesX) % total;
    }
    // g can be exactly 1, which would otherwise land one past the last frame.
    const int frame = std::min(total - 1, static_cast<int>(g * static_cast<float>(total)));
    return (frame + start) % total;
}

}  // namespace Engine
