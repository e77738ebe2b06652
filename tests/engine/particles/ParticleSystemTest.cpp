/*
 * Steps a World in fixed frames and checks particle counts, positions, colours and callbacks
 * against values worked out by hand. Each test builds a system through Quiet, which turns off
 * automatic emission, and then switches on just the feature under test. Particles come from Play
 * with bursts or a rate, or straight from Emit, which takes effect without a frame. That
 * difference matters for ages: a burst particle is born during a frame and ages from the next one,
 * while an emitted one ages from the first frame that follows.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/particles/IParticlesStoppedHandler.h"
#include "engine/particles/ParticleRenderer.h"
#include "engine/particles/ParticleSystem.h"

using namespace Engine;

namespace {

// Sits on the same object as the system and counts the callbacks, so a repeated one shows up as
// well as a missing one.
struct StopProbe : Component, IParticlesStoppedHandler {
    int stopped = 0;
    void OnParticlesStopped() override { ++stopped; }
};

class ParticleTest : public ::testing::Test {
protected:
    // Reset before as well as after, so a World left behind by a test outside this fixture cannot
    // add objects to these.
    void SetUp() override { World::Reset(); }
    void TearDown() override { World::Reset(); }

    // A system that emits only what the test asks for and keeps it alive.
    static ParticleSystem& Quiet(SceneObject& o) {
        const bool active = o.ActiveSelf();
        o.SetActive(false);  // set up before its enable hook runs, as content does
        auto* ps = o.AddComponent<ParticleSystem>();
        ps->PlayOnEnable = false;
        ps->RateOverTime = 0;
        // Ten seconds outlasts the runs here, so a count drops only where a test shortens the
        // lifetime.
        ps->StartLifetime = 10;
        ps->StartSpeed = 0;
        // A fixed seed makes random values repeat from run to run.
        ps->UseAutoRandomSeed = false;
        ps->RandomSeed = 11;
        // Puts back the state the object came with; with PlayOnEnable off, enabling it starts
        // nothing.
        o.SetActive(active);
        return *ps;
    }
    static ParticleBurst Burst(float time, int count) {
        ParticleBurst b;
        b.Time = time;
        // Equal bounds leave nothing to chance, so tests can expect exact counts.
        b.MinCount = b.MaxCount = count;
        return b;
    }
    // Adding 0.5 rounds to the nearest whole number of frames: 0.2 s at 0.1 s is 2 steps even if
    // the float division lands just below 2.
    void Run(float seconds, float dt = 0.1f) {
        for (int i = 0, n = static_cast<int>(seconds / dt + 0.5f); i < n; ++i) World::Current().Step(dt);
    }
    SceneObject& Make(const char* name = "Effect", SceneNode* parent = nullptr) {
        return World::Current().CreateObject(name, parent);
    }
};

}  // namespace

TEST_F(ParticleTest, BurstsRateAndTheParticleCap) {
    ParticleSystem& ps = Quiet(Make());
    ps.Duration = 1;
    ps.Looping = false;
    ps.Bursts = {Burst(0, 10), Burst(0.5f, 5)};
    ps.Play();
    Run(0.1f);
    EXPECT_EQ(ps.ParticleCount(), 10);
    // The clock now stands at 0.5 s, yet the burst set for 0.5 has not fired; it belongs to the
    // frame that starts there.
    Run(0.4f);
    EXPECT_EQ(ps.ParticleCount(), 10);
    Run(0.2f);
    EXPECT_EQ(ps.ParticleCount(), 15);
    // Ends at 1.7 s, well past the 1 s duration, so a system that wrongly looped would have burst
    // again.
    Run(1.0f);
    EXPECT_EQ(ps.ParticleCount(), 15);  // one cycle only
    EXPECT_FALSE(ps.IsEmitting());

    ParticleSystem& rate = Quiet(Make("Rate"));
    rate.RateOverTime = 10;
    rate.Duration = 1;
    rate.Play();
    // Ten frames of 0.1 s at a rate of 10 give one particle a frame.
    Run(1.0f);
    EXPECT_EQ(rate.ParticleCount(), 10);

    ParticleSystem& capped = Quiet(Make("Capped"));
    capped.MaxParticles = 20;
    capped.Bursts = {Burst(0, 30)};
    // These 5 count towards the cap, so only 15 of the burst's 30 still fit.
    capped.Emit(5);
    capped.Play();
    Run(0.1f);
    EXPECT_EQ(capped.ParticleCount(), 20);
}

TEST_F(ParticleTest, LoopingBurstsRepeatEachCycleAndParticlesDie) {
    ParticleSystem& ps = Quiet(Make());
    ps.Duration = 0.5f;
    ps.StartLifetime = 0.25f;
    ps.Bursts = {Burst(0, 4)};
    ps.Play();
    Run(0.1f);
    EXPECT_EQ(ps.ParticleCount(), 4);  // born in the first frame, aging from the next
    Run(0.2f);
    EXPECT_EQ(ps.ParticleCount(), 4);
    // The particles reach an age of 0.3 s here, having been 0.2 s old at the check before.
    Run(0.1f);
    EXPECT_EQ(ps.ParticleCount(), 0);  // lived 0.25 s
    // Runs from 0.4 s to 0.6 s, across the cycle's end at 0.5 s. Looping is not set by Quiet, so
    // this also relies on its default being on.
    Run(0.2f);
    EXPECT_EQ(ps.ParticleCount(), 4);  // the second cycle's burst
}

// The action waits for both conditions: emission has ended and no particle is left. It then fires
// once per play, and a new Play arms it again.
TEST_F(ParticleTest, StopActionCallsBackOnceWhenTheLastParticleDies) {
    SceneObject& o = Make();
    auto* probe = o.AddComponent<StopProbe>();
    ParticleSystem& ps = Quiet(o);
    ps.StartLifetime = 0.5f;
    ps.StopAction = ParticleStopAction::Callback;
    ps.Bursts = {Burst(0, 3)};
    ps.Play();
    Run(0.3f);
    ps.Stop();
    EXPECT_TRUE(ps.IsPlaying());  // its particles still live
    Run(0.1f);
    EXPECT_EQ(probe->stopped, 0);
    // Takes the particles from an age of 0.3 s to 0.6 s, past their 0.5 s lifetime.
    Run(0.3f);
    EXPECT_FALSE(ps.IsAlive());
    EXPECT_EQ(probe->stopped, 1);
    Run(1.0f);
    EXPECT_EQ(probe->stopped, 1);

    // A non-looping system stops by itself; stop-and-clear stops at the next update.
    ps.Looping = false;
    ps.Duration = 0.2f;
    ps.Play();
    // Emission ends at 0.2 s, but the particles are only 0.2 s old after this run, so no second
    // callback is due yet.
    Run(0.3f);
    EXPECT_EQ(probe->stopped, 1);
    Run(0.5f);
    EXPECT_EQ(probe->stopped, 2);
    ps.Play();
    Run(0.1f);
    ps.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    // Clearing empties the system at once; only the callback waits for the next update.
    EXPECT_EQ(ps.ParticleCount(), 0);
    Run(0.1f);
    EXPECT_EQ(probe->stopped, 3);
}

TEST_F(ParticleTest, OtherStopActions) {
    SceneObject& a = Make("A");
    ParticleSystem& pa = Quiet(a);
    pa.StopAction = ParticleStopAction::Disable;
    pa.Play();
    // Nothing was emitted, so the system is already finished and the next update carries out the
    // action.
    pa.Stop();
    Run(0.1f);
    EXPECT_FALSE(a.ActiveSelf());
    SceneObject& b = Make("B");
    ParticleSystem& pb = Quiet(b);
    pb.StopAction = ParticleStopAction::Destroy;
    pb.Play();
    pb.Stop();
    Run(0.1f);
    // Looked up by name because the references `b` and `pb` point to a destroyed object by now.
    EXPECT_EQ(World::Current().FindObject("B"), nullptr);
}

TEST_F(ParticleTest, ChildSystemsPlayStopAndEmitWithTheirParent) {
    SceneObject& parent = Make("Parent");
    SceneObject& child = Make("Child", &parent.Node());
    ParticleSystem& p = Quiet(parent);
    ParticleSystem& c = Quiet(child);
    p.Play();
    EXPECT_TRUE(c.IsPlaying());
    // Emit reaches the children only when asked to: after this both hold 3, and the plain Emit(2)
    // below leaves the child at 3. Play, by contrast, includes them by default.
    p.Emit(3, true);
    EXPECT_EQ(p.ParticleCount(), 3);
    EXPECT_EQ(c.ParticleCount(), 3);
    p.Emit(2);
    EXPECT_EQ(c.ParticleCount(), 3);
    p.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(c.ParticleCount(), 0);
    EXPECT_FALSE(c.IsEmitting());
}

TEST_F(ParticleTest, LiveParticlesCanBeReadAndWritten) {
    ParticleSystem& ps = Quiet(Make());
    // Without a shape the particles start at the node's origin, so the height checked below comes
    // from the velocity alone.
    ps.ShapeEnabled = false;
    ps.Emit(4);
    std::vector<Particle> particles;
    ASSERT_EQ(ps.GetParticles(particles), 4);
    for (Particle& p : particles) {
        p.velocity = {0, 1, 0};
        p.SetRotation(45);
    }
    particles[3].remainingLifetime = 0;  // dies at the next update
    // The vector is a copy, so the edits count only once they are written back.
    ps.SetParticles(particles, 4);
    Run(0.5f);
    ASSERT_EQ(ps.ParticleCount(), 3);
    // A velocity of 1 upwards over five frames of 0.1 s gives 0.5.
    EXPECT_NEAR(ps.Particles()[0].position.y, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(ps.Particles()[0].Rotation(), 45.0f);
}

TEST_F(ParticleTest, SeededSystemsRepeatAndSpacesBehave) {
    // Builds the same scene in a fresh World on each call, so the seed is the only thing that
    // differs. The random speed and the sphere shape make it show in the positions, which are
    // returned by value because the next call resets the World.
    const auto positions = [&](int seed) {
        World::Reset();
        SceneObject& o = Make();
        ParticleSystem& ps = Quiet(o);
        ps.RandomSeed = seed;
        ps.StartSpeed = MinMaxCurve::Between(1, 3);
        ps.Shape = ParticleShape::Sphere;
        ps.Play();
        ps.Emit(5);
        Run(0.2f);
        std::vector<Vector3> out;
        for (const Particle& p : ps.Particles()) out.push_back(p.position);
        return out;
    };
    EXPECT_EQ(positions(4), positions(4));
    EXPECT_NE(positions(4), positions(5));

    World::Reset();
    SceneObject& world = Make("World");
    ParticleSystem& w = Quiet(world);
    w.SimulationSpace = ParticleSimulationSpace::World;
    w.ShapeEnabled = false;
    w.GravityModifier = 1;
    world.Node().SetPosition({10, 0, 0});
    w.Emit(1);
    world.Node().SetPosition({50, 0, 0});  // world particles stay where they were born
    Run(1.0f);
    EXPECT_FLOAT_EQ(w.Particles()[0].position.x, 10.0f);
    // Gravity at a modifier of 1 adds -9.81 per second to a particle that started at rest, and one
    // second has passed.
    EXPECT_NEAR(w.Particles()[0].velocity.y, -9.81f, 1e-3f);
    w.EmitAt({0, 5, 0}, 1);
    EXPECT_FLOAT_EQ(w.Particles()[1].position.y, 5.0f);

    SceneObject& local = Make("Local");
    ParticleSystem& l = Quiet(local);
    l.ShapeEnabled = false;
    l.StartSpeed = 2;
    // Turning the node must not change the result: the position is kept in the node's own space,
    // where forward stays +z and a speed of 2 for 1 s gives z = 2.
    local.Node().SetRotation(Quaternion::Euler(0, 90, 0));
    l.Emit(1);
    Run(1.0f);
    EXPECT_NEAR(l.Particles()[0].position.z, 2.0f, 1e-4f);  // along its own forward, in its own space
}

TEST_F(ParticleTest, OverLifetimeModulesAndSheetFrames) {
    ParticleSystem& ps = Quiet(Make());
    ps.StartLifetime = 1;
    ps.StartSize = 2;
    ps.StartColor = Color(1, 0.5f, 0.5f, 1);
    ps.SizeOverLifetimeEnabled = true;
    ps.SizeOverLifetime = MinMaxCurve::FromCurve(1, Curve::Linear(0, 1, 1, 0));
    ps.ColorOverLifetimeEnabled = true;
    ps.ColorOverLifetime.mode = MinMaxGradient::Mode::Gradient;
    // Alpha keys are value, then time: fully opaque at birth and clear at the end of life. The
    // single white key leaves the start colour's other channels as they are.
    ps.ColorOverLifetime.gradientMax = Gradient({{Color::White(), 0}}, {{1, 0}, {0, 1}});
    ps.TextureSheetEnabled = true;
    ps.TilesX = 2;
    ps.TilesY = 2;
    ps.Emit(1);
    const Particle& p = ps.Particles()[0];
    EXPECT_EQ(ps.SheetFrameCount(), 4);
    EXPECT_EQ(ps.SheetFrame(p), 0);
    // Emitted before the first frame, the particle is 0.6 through its 1 s life. Size is 2 x 0.4 =
    // 0.8, alpha 1 x 0.4 = 0.4, green stays 0.5, and sheet frame 0.6 x 4 = 2.4 is cut to 2.
    Run(0.6f);
    const Particle& q = ps.Particles()[0];
    EXPECT_NEAR(ps.CurrentSize(q), 0.8f, 1e-4f);
    EXPECT_NEAR(ps.CurrentColor(q).a, 0.4f, 1e-4f);
    EXPECT_NEAR(ps.CurrentColor(q).g, 0.5f, 1e-4f);
    EXPECT_EQ(ps.SheetFrame(q), 2);
}

TEST_F(ParticleTest, RendererBuildsOneCameraFacingQuadPerParticle) {
    SceneObject& o = Make();
    ParticleSystem& ps = Quiet(o);
    ps.ShapeEnabled = false;
    ps.StartSize = 2;
    ps.TextureSheetEnabled = true;
    ps.TilesX = 2;
    ps.TilesY = 2;
    o.Node().SetPosition({0, 0, 10});
    ps.Emit(2);
    Mesh mesh;
    ParticleRenderer::BuildQuads(ps, Quaternion::Identity(), mesh);
    // Two particles with four corners and two triangles each. Asserted because the checks below
    // index the vertices.
    ASSERT_EQ(mesh.VertexCount(), 8);
    EXPECT_EQ(mesh.TriangleCount(), 4);
    // Facing a camera that looks along +z: a 2 x 2 square in the xy plane at the node.
    EXPECT_NEAR(mesh.Positions()[0].x, -1.0f, 1e-5f);
    EXPECT_NEAR(mesh.Positions()[2].y, 1.0f, 1e-5f);
    EXPECT_NEAR(mesh.Positions()[2].z, 10.0f, 1e-5f);
    // The first sheet frame is the top-left tile.
    EXPECT_FLOAT_EQ(mesh.UVs()[0].y, 0.5f);
    // With two tiles each way a tile spans half the texture: the top-left one runs from 0 to 0.5
    // in x and from 0.5 to 1 in y, so y grows upwards.
    EXPECT_FLOAT_EQ(mesh.UVs()[2].x, 0.5f);
}
