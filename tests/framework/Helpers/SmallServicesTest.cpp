/*
 * Covers small helper services one by one: render scale, vibration, connection events, camera
 * alignment, fixed world rotation, a shared particle emitter and particle rotation. A typical test
 * builds objects in the current world, steps it or calls a hook directly, then reads the
 * transform, the counters or the particles. Network, platform and quality state are global, so
 * TearDown restores them along with the world.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/net/Network.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "framework/Helpers/AlignWithCameraView.h"
#include "framework/Helpers/GraphicsUtils.h"
#include "framework/Helpers/InternetConnectionListener.h"
#include "framework/Helpers/RotateParticlesToFlyingDirection.h"
#include "framework/Helpers/SetWorldRotation.h"
#include "framework/Helpers/SharedParticleSystem.h"
#include "framework/Helpers/Vibration.h"

using namespace KorVane::Helpers;
using Engine::Vector3;

namespace {
struct ServicesTest : ::testing::Test {
    void SetUp() override {
        Engine::World::Reset();
        Engine::QualitySettings::ResetToDefaults();
    }
    void TearDown() override {
        // An empty optional lifts the override, so later tests do not inherit a simulated network
        // state.
        Engine::Network::SetReachabilityOverride(std::nullopt);
        Engine::QualitySettings::ResetToDefaults();
        Engine::Platform::Reset();
        Engine::World::Reset();
    }
    static void Frame(float dt = 0.1f) { Engine::World::Current().Step(dt); }
};
}  // namespace

TEST_F(ServicesTest, RenderScaleIsClampedAndQuantised) {
    struct Case {
        float in, out;
    };
    // With step 0.1 and minimum 0.5, the value 0.73 goes to the nearest step, 0.7, while 0.45 and
    // 0.25 are raised to 0.5 and 1.7 is cut to 1.
    for (const Case c : {Case{0.45f, 0.5f}, Case{1.7f, 1.0f}, Case{0.73f, 0.7f}, Case{0.25f, 0.5f}}) {
        GraphicsUtils::SetRenderScale(c.in, 0.1f, 0.5f);
        EXPECT_NEAR(GraphicsUtils::RenderScale(), c.out, 1e-6) << c.in;
    }
    GraphicsUtils::SetRenderScale(0.25f);  // the defaults: step 0.1, minimum 0.2; 2.5 rounds to even
    EXPECT_NEAR(GraphicsUtils::RenderScale(), 0.2f, 1e-6);
    GraphicsUtils::SetShadowDistance(42);
    EXPECT_EQ(GraphicsUtils::ShadowDistance(), 42);
}

TEST_F(ServicesTest, VibrationReachesThePlatform) {
    // SetUp does not reset the platform, so the request counts are cleared here to make the
    // absolute values below hold.
    Engine::Platform::Reset();
    Vibration::Vibrate();
    EXPECT_EQ(Engine::Platform::VibrationCancels(), 0);
    Vibration::Cancel();
    EXPECT_EQ(Engine::Platform::VibrationRequests(), 1);
    EXPECT_EQ(Engine::Platform::VibrationCancels(), 1);
}

TEST_F(ServicesTest, ListenerRaisesOnlyOnChangesAndOnResume) {
    // Set before the listener exists, so that it starts out connected and the first state is not
    // reported as a change.
    Engine::Network::SetReachabilityOverride(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    auto* listener = Engine::World::Current().CreateObject("Net").AddComponent<InternetConnectionListener>();
    int lost = 0, established = 0;
    listener->OnInternetConnectionLostEvent.Subscribe([&] { ++lost; });
    listener->OnInternetConnectionEstablishedEvent.Subscribe([&] { ++established; });
    EXPECT_TRUE(listener->InternetConnectionEstablished());
    // Thirty frames of 0.1 s are 3 s, which gives the periodic check time to run without finding a
    // change.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(lost + established, 0);
    Engine::Network::SetReachabilityOverride(Engine::NetworkReachability::NotReachable);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(listener->InternetConnectionEstablished());
    // A mobile data connection counts as connected just as the local network did.
    Engine::Network::SetReachabilityOverride(Engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    listener->OnPause(false);  // a resume checks at once
    EXPECT_EQ(established, 1);
    // The resume has already recorded the new state, so later periodic checks must not raise the
    // event again.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(established, 1);
}

TEST_F(ServicesTest, AlignWithCameraAboutOneAxisStaysUpright) {
    auto& cam = Engine::World::Current().CreateObject("Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Engine::Camera>();
    cam.Node().SetPosition({10, 30, 0});
    auto* align = Engine::World::Current().CreateObject("Sign").AddComponent<AlignWithCameraView>();
    align->RotateAround = Axis::Y;
    align->ForwardAxis = Axis::Z;
    Frame();
    // From the origin the camera lies at (10, 30, 0). Turning about Y alone drops the height,
    // which leaves (10, 0, 0), or (1, 0, 0) once normalised.
    const Vector3 forward = align->Node().Forward();
    EXPECT_NEAR(forward.x, 1, 1e-4);
    EXPECT_NEAR(forward.y, 0, 1e-4);
    EXPECT_NEAR(align->Node().Up().y, 1, 1e-4);

    cam.Node().SetPosition({0, 30, 0});  // straight above: no horizontal direction
    Frame();
    // Normalising the zero horizontal offset would produce NaN, and that would spread into the
    // rotation.
    EXPECT_FALSE(std::isnan(align->Node().Rotation().w));

    align->RotateAround = Axis::None;  // full billboard
    cam.Node().SetEulerAngles({45, 30, 0});
    Frame();
    // Without an axis to turn around, the object takes over the camera's whole rotation, tilt
    // included.
    EXPECT_LT(Engine::Quaternion::Angle(align->Node().Rotation(), cam.Node().Rotation()), 1e-3f);
}

TEST_F(ServicesTest, WorldRotationHoldsUnderATurningParent) {
    auto& parent = Engine::World::Current().CreateObject("Parent");
    auto& child = Engine::World::Current().CreateObject("Child", &parent.Node());
    auto* fixed = child.AddComponent<SetWorldRotation>();
    fixed->WorldTargetRotation = {0, 90, 0};
    Frame();
    // The parent turns after the child was already aligned, so the local rotation has to be worked
    // out anew for the world rotation to hold.
    parent.Node().SetEulerAngles({0, 40, 10});
    Frame();
    EXPECT_LT(Engine::Quaternion::Angle(child.Node().Rotation(), Engine::Quaternion::Euler(0, 90, 0)), 1e-3f);
}

TEST_F(ServicesTest, SharedEmitterFiresMainAndDirectChildSystemsAtThePosition) {
    auto& world = Engine::World::Current();
    auto& root = world.CreateObject("Sparks");
    auto* main = root.AddComponent<Engine::ParticleSystem>();
    // Playing on enable is switched off so that Emit is the only source of particles and the
    // counts are exact.
    main->PlayOnEnable = false;
    main->SimulationSpace = Engine::ParticleSimulationSpace::World;
    auto& withSystem = world.CreateObject("Smoke", &root.Node());
    auto* child = withSystem.AddComponent<Engine::ParticleSystem>();
    child->PlayOnEnable = false;
    world.CreateObject("Empty", &root.Node());
    auto& grand = world.CreateObject("Deep", &withSystem.Node());
    auto* deep = grand.AddComponent<Engine::ParticleSystem>();
    deep->PlayOnEnable = false;

    SharedParticleSystem shared(*main);
    // Only Smoke qualifies: Empty has no particle system, and Deep is a grandchild of the root.
    ASSERT_EQ(shared.ChildSystems.size(), 1u);
    shared.Emit(3, {5, 6, 7});
    // Emitting moves the root object itself, and the direct child goes along with it.
    EXPECT_EQ(root.Node().Position(), Vector3(5, 6, 7));
    EXPECT_EQ(main->ParticleCount(), 3);
    EXPECT_EQ(child->ParticleCount(), 3);
    EXPECT_EQ(deep->ParticleCount(), 0);
}

TEST_F(ServicesTest, ParticlesTurnAlongTheirVelocity) {
    auto& object = Engine::World::Current().CreateObject("Debris");
    auto* system = object.AddComponent<Engine::ParticleSystem>();
    system->PlayOnEnable = false;
    system->EmissionEnabled = false;
    auto* rotate = object.AddComponent<RotateParticlesToFlyingDirection>();
    std::vector<Engine::Particle> ps(2);
    ps[0].velocity = {0, 1, 0};
    ps[1].velocity = {0, 0, 0};
    ps[1].rotation3D = {0, 0, 33};
    // A long remaining lifetime keeps both hand-made particles alive.
    for (auto& p : ps) p.remainingLifetime = p.startLifetime = 10;
    system->SetParticles(ps, 2);
    // The hook is called directly. Stepping the world could also simulate the particles and change
    // what is measured.
    rotate->OnAfterUpdate();
    // A velocity straight up along y corresponds to -90 degrees. The second particle has no
    // direction and so keeps its 33.
    EXPECT_FLOAT_EQ(system->Particles()[0].Rotation(), -90.0f);
    EXPECT_FLOAT_EQ(system->Particles()[1].Rotation(), 33.0f);  // at rest: untouched
}
