/*
 * Checks how the fragment storage grades its load and when it turns loose fragments into static
 * scenery. The grade comes from the state, the number of live entries and a score, and it decides
 * how strict the freezing rules are. Most tests call OnUpdate by hand on fragments whose timers
 * are set to be due or far off, so one call gives a known result; the last test lets the world's
 * own frame loop do the work. A frozen fragment leaves the storage, and the merger picks it up
 * from there.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "framework/Combat/Fragments/CombinedMeshChunksManager.h"
#include "framework/Combat/Fragments/FragmentProps.h"
#include "framework/Combat/Fragments/FragmentsStorage.h"
#include "framework/Combat/Fragments/KillZone.h"
#include "framework/Helpers/Constants.h"

using namespace KorVane::Combat::Fragments;
using State = FragmentsStorageState;
using Level = PerformanceLevel;

TEST(FragmentsStorageLevels, FollowCountStateAndScore) {
    struct Case {
        State state;
        int n;
        float p;
        Level expected;
    };
    // The rows sit on both sides of the borders. At score 1 an active storage leaves Perfect at
    // 300, Good at 450, Medium at 650 and Low at 1948. A score of 0 pulls the borders down: 450 is
    // already Low and 1798 already Poor. FutureCell still gives Medium at 2000, and Inactive is
    // Poor even when empty.
    const Case cases[] = {
        {State::Active, 299, 1, Level::Perfect},     {State::Active, 300, 1, Level::Good},
        {State::Active, 449, 1, Level::Good},        {State::Active, 450, 1, Level::Medium},
        {State::Active, 649, 1, Level::Medium},      {State::Active, 650, 1, Level::Low},
        {State::Active, 1947, 1, Level::Low},        {State::Active, 1948, 1, Level::Poor},
        {State::Active, 450, 0, Level::Low},         {State::Active, 1798, 0, Level::Poor},
        {State::FutureCell, 2000, 1, Level::Medium}, {State::FutureCell, 449, 1, Level::Good},
        {State::Inactive, 0, 1, Level::Poor},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FragmentsStorage::CalculatePerformanceLevel(c.state, c.n, c.p), c.expected)
            << "state " << int(c.state) << " n " << c.n << " p " << c.p;
}

namespace {
struct FragmentsStorageTest : ::testing::Test {
    // FreezingRulesByLevel also calls this between its rows, so it has to build everything from a
    // reset world and replace the old storage pointer.
    void SetUp() override {
        Engine::World::Reset();
        storage = Engine::World::Current().CreateObject("FragmentsStorage").AddComponent<FragmentsStorage>();
        cube = Engine::MeshBuilder::Box({1, 1, 1});
    }
    void TearDown() override { Engine::World::Reset(); }

    // A fragment shot loose under the storage, due for its test now.
    FragmentProps& Fragment(Engine::Vector3 at = {}) {
        auto& o = Engine::World::Current().CreateObject("Fragment", &storage->Node());
        o.SetLayer(KorVane::Helpers::Constants::FRAGMENTS_LAYER);
        o.Node().SetLocalPosition(at);
        o.AddComponent<Engine::MeshFilter>()->SharedMesh = cube;
        o.AddComponent<Engine::MeshRenderer>();
        o.AddComponent<Engine::BoxCollider>();
        auto* props = o.AddComponent<FragmentProps>();
        // Activate also enters the fragment in the storage, which is why the tests count entries
        // without registering them. The timer is set after it, so that whatever Activate chose
        // does not delay the first test.
        props->Activate(*o.AddComponent<Engine::RigidBody>(), storage);
        props->SetTimer(0);
        return *props;
    }
    // Destroys at once and not at the frame's end, so the storage is left with an entry whose
    // fragment is already gone.
    static void Kill(FragmentProps& f) { Engine::World::Current().DestroyImmediate(f.Owner()); }
    // Frozen means all four together: marked static, moved to the scenery layer, rid of its body,
    // and the fragment component switched off.
    static bool Frozen(const FragmentProps& f) {
        return f.Owner().IsStatic() && f.Owner().Layer() == KorVane::Helpers::Constants::STATIC_ENVIRONMENT_LAYER &&
               !f.Owner().GetComponent<Engine::RigidBody>() && !f.Enabled();
    }

    FragmentsStorage* storage = nullptr;
    std::shared_ptr<Engine::Mesh> cube;
};
}  // namespace

TEST_F(FragmentsStorageTest, GoneFragmentsNeitherCountNorHoldSlots) {
    std::vector<FragmentProps*> all;
    for (int i = 0; i < FragmentsStorage::FRAGMENTS_ARRAY_LIMIT; ++i) all.push_back(&Fragment());
    ASSERT_EQ(storage->Count(), FragmentsStorage::FRAGMENTS_ARRAY_LIMIT);
    // Activate has already tried to register this extra fragment, so the explicit call checks the
    // refusal itself.
    EXPECT_FALSE(storage->RegisterFragment(Fragment()));  // a full storage of live fragments refuses
    Kill(*all[7]);
    // With the storage full, the dead entry has to make room: the count stays at the limit and the
    // newcomer takes the last slot.
    FragmentProps& late = Fragment();
    EXPECT_EQ(storage->Count(), FragmentsStorage::FRAGMENTS_ARRAY_LIMIT);
    EXPECT_EQ(storage->At(FragmentsStorage::FRAGMENTS_ARRAY_LIMIT - 1), &late);

    // 450 live entries grade Medium; with one gone the 449 left grade Good.
    for (int i = 450; i < FragmentsStorage::FRAGMENTS_ARRAY_LIMIT; ++i) storage->UnregisterFragment(*storage->At(450));
    ASSERT_EQ(storage->Count(), 450);
    // Far-off timers keep the 450 from being tested and frozen, so the count changes only through
    // the kill below.
    for (int i = 0; i < 450; ++i) storage->At(i)->SetTimer(1e9f);
    storage->State = State::Active;
    storage->OnUpdate();
    EXPECT_EQ(storage->CurrentPerformanceLevel(), Level::Medium);
    Kill(*storage->At(3));
    storage->OnUpdate();
    EXPECT_EQ(storage->Count(), 449);
    EXPECT_EQ(storage->CurrentPerformanceLevel(), Level::Good);
}

TEST_F(FragmentsStorageTest, ASwapTestsTheMovedSlotInTheSameFrame) {
    FragmentProps& first = Fragment({0, 0, 0});
    FragmentProps& waiting = Fragment({3, 0, 0});
    FragmentProps& last = Fragment({6, 0, 0});
    waiting.SetTimer(1e9f);
    storage->State = State::Inactive;  // Poor: anything slow freezes
    // The slots go from first, waiting, last to last, waiting once the first one freezes, and then
    // to waiting alone. If the loop went on to slot 1 after the swap, the last fragment would stay
    // loose until a later update.
    storage->OnUpdate();
    EXPECT_TRUE(Frozen(first));
    EXPECT_TRUE(Frozen(last));  // moved into slot 0 and tested there
    EXPECT_FALSE(Frozen(waiting));
    ASSERT_EQ(storage->Count(), 1);
    EXPECT_EQ(storage->At(0), &waiting);
}

TEST_F(FragmentsStorageTest, AFragmentWhoseBodyWasRemovedReachesTheMergerFrozen) {
    FragmentProps& fragment = Fragment();
    auto& zone = Engine::World::Current().CreateObject("KillZone");
    zone.AddComponent<KillZone>()->Behaviour = KillZoneBehaviour::DestroyRigidbody;
    Engine::Contact contact;
    // The contact is filled by hand with just the collider, which is enough for the kill zone to
    // find the fragment.
    contact.collider = fragment.Owner().GetComponent<Engine::BoxCollider>();
    zone.GetComponent<KillZone>()->OnContactBegin(contact);
    Engine::World::Current().Step(0.02f);  // the body goes at the frame's end
    ASSERT_EQ(fragment.Owner().GetComponent<Engine::RigidBody>(), nullptr);

    // There is no body left to ask about speed or sleep, yet the fragment must still freeze, leave
    // the storage and be handed over. It was made at the origin, so it is looked up in the grid
    // item there.
    storage->OnUpdate();
    EXPECT_TRUE(Frozen(fragment));
    EXPECT_EQ(storage->Count(), 0);
    const auto& pending = CombinedMeshChunksManager::Instance()->GridItemAt({})->Fragments();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending.front().Get(), &fragment.Owner());
}

TEST_F(FragmentsStorageTest, FreezingRulesByLevel) {
    // A body at rest but awake, that has moved 1.5 units: frozen unless the level needs sleep.
    struct Case {
        State state;
        int others;
        bool ground;
        bool frozen;
    };
    const Case cases[] = {
        {State::Active, 0, true, false},     // Perfect: needs sleep
        {State::Active, 300, true, true},    // Good
        {State::Active, 300, false, false},  // Good needs the ground
        {State::Inactive, 0, false, true},   // Poor
    };
    for (const Case& c : cases) {
        // Each row needs a new world, or the fragments of the row before would raise the count and
        // shift the level.
        SetUp();
        // The far-off timers make these count without being tested. With 300 of them the fragment
        // under test is number 301, inside the Good range of 300 to 449; with none it is alone and
        // the level is Perfect.
        for (int i = 0; i < c.others; ++i) Fragment().SetTimer(1e9f);
        FragmentProps& f = Fragment();
        // Moved after Activate, so the 1.5 units count as distance travelled since it broke loose.
        f.Owner().Node().SetLocalPosition({1.5f, 0, 0});
        if (c.ground) {
            auto& ground = Engine::World::Current().CreateObject("Ground");
            ground.SetLayer(FragmentProps::GROUNDED_TRIGGER_LAYER);
            f.OnTriggerBegin(*ground.AddComponent<Engine::BoxCollider>());
            // Set again after the trigger, so the fragment is due whatever touching the ground did
            // to its timer.
            f.SetTimer(0);
        }
        storage->State = c.state;
        storage->OnUpdate();
        EXPECT_EQ(Frozen(f), c.frozen) << "others " << c.others << " ground " << c.ground;
    }
}

// Frozen in a running frame loop: the body goes at the frame's end (a weak handle to it reads
// none), the collider stays behind as static scenery that rays still hit, and the world tears
// down cleanly afterwards.
TEST_F(FragmentsStorageTest, FrozenInPlayTheyLeaveStaticCollidersAndNoBodies) {
    auto& world = Engine::World::Current();
    auto& ground = world.CreateObject("Ground");
    ground.SetLayer(KorVane::Helpers::Constants::STATIC_ENVIRONMENT_LAYER);
    // The slab is 1 high around -0.5, so its top is at 0. The fragments are 0.5 high around 0.25
    // and start out resting on it.
    ground.Node().SetPosition({0, -0.5f, 0});
    ground.AddComponent<Engine::BoxCollider>()->SetSize({50, 1, 50});
    storage->State = State::Inactive;  // freezes whatever rests
    std::vector<Engine::Ref<Engine::RigidBody>> bodies;
    std::vector<Engine::Collider*> colliders;
    for (int i = 0; i < 12; ++i) {
        auto& o = world.CreateObject("Fragment", &storage->Node());
        o.SetLayer(KorVane::Helpers::Constants::FRAGMENTS_LAYER);
        // A grid of four by three, 2 units apart: number 5 stands at x 2, z 2. Boxes 0.5 wide do
        // not touch there, and a ray straight down meets just one of them.
        o.Node().SetPosition({static_cast<float>(i % 4) * 2, 0.25f, static_cast<float>(i / 4) * 2});
        auto* collider = o.AddComponent<Engine::BoxCollider>();
        collider->SetSize({0.5f, 0.5f, 0.5f});
        colliders.push_back(collider);
        auto* props = o.AddComponent<FragmentProps>();
        auto* body = o.AddComponent<Engine::RigidBody>();
        props->Activate(*body, storage);
        bodies.emplace_back(body);
    }
    // Three seconds of frames, since the timers are left as Activate set them and the fragments
    // have to come due by themselves.
    for (int i = 0; i < 150; ++i) world.Step(0.02f);
    ASSERT_EQ(storage->Count(), 0);
    for (const auto& body : bodies) EXPECT_FALSE(body) << "destroyed by the freeze";
    auto& physics = world.System<Engine::PhysicsWorld>();
    for (Engine::Collider* c : colliders) {
        EXPECT_EQ(c->AttachedRigidBody(), nullptr);
        Engine::RaycastHit hit;
        // Starting 5 units above, the ray would go on to the ground if the fragment's collider
        // were gone, and the hit would then name the wrong collider.
        const Engine::Vector3 top = c->Node().Position() + Engine::Vector3{0, 5, 0};
        ASSERT_TRUE(physics.Raycast(top, {0, -1, 0}, hit));
        EXPECT_EQ(hit.collider, c) << "still scenery after the freeze";
    }
    Engine::World::Reset();
}
