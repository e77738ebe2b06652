/*
 * These tests check how objects are placed along splines by count, spacing or distance, and how
 * the placement treats the random generator. The fixture puts a SplineContainer and a
 * SplineInstantiator on one object; helpers lay straight splines and choose the items, and
 * UpdateInstances then does the placement. Splines, items and spacing must be set before that
 * call, since the tests read the instances straight after it. Its first argument seeds the
 * placement, and its second says whether the caller's generator state is put back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/content/Content.h"
#include "engine/content/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/Gameplay/LevelGeneration/Randomness/SplineInstantiator.h"

using namespace Brakmor::LevelGeneration;
using Engine::Vector3;
using Method = SplineInstantiator::Method;

namespace {
struct SplineInstantiatorTest : ::testing::Test {
    void SetUp() override {
        Engine::World::Reset();
        Engine::Content::Clear();
        // The templates consist of a name and nothing else. The name shows which template an
        // instance came from, and the lack of a mesh matters to the zero step test.
        Engine::Templates::Add("Post", {{"name", "Post"}});
        Engine::Templates::Add("Rock", {{"name", "Rock"}});
        auto& object = Engine::World::Current().CreateObject("Splines");
        container = object.AddComponent<Engine::SplineContainer>();
        splines = object.AddComponent<SplineInstantiator>();
    }
    void TearDown() override { Engine::World::Reset(); }

    void Straight(float length, bool closed = false) {
        container->Splines.clear();
        // Two knots with zero tangents make the curve a straight line along x, so an instance's x
        // position is its distance along the spline.
        container->AddSpline(Engine::Spline(Engine::SplineType::Bezier,
                                            {{{0, 0, 0}, {}, {}, {}}, {{length, 0, 0}, {}, {}, {}}}, closed));
    }
    // Parallel straight splines along x, 100 m apart in z.
    void Straights(std::initializer_list<float> lengths) {
        container->Splines.clear();
        float z = 0;
        for (float length : lengths) {
            container->AddSpline(Engine::Spline(Engine::SplineType::Bezier,
                                                {{{0, 0, z}, {}, {}, {}}, {{length, 0, z}, {}, {}, {}}}, false));
            z += 100;
        }
    }
    void Items(std::initializer_list<const char*> names) {
        std::vector<InstantiableItem> items;
        // Find looks the name up among the registered templates, so SetUp must have added it
        // before.
        for (const char* n : names) items.push_back({{Engine::Templates::Find(n), n}, 1});
        splines->SetItemsToInstantiate(items);
    }
    // The order is that of Instances, which the position checks compare index by index.
    std::vector<float> Xs() const {
        std::vector<float> xs;
        for (Engine::SceneObject* o : splines->Instances()) xs.push_back(o->Node().Position().x);
        return xs;
    }

    Engine::SplineContainer* container = nullptr;
    SplineInstantiator* splines = nullptr;
};

void ExpectPositions(const std::vector<float>& got, const std::vector<float>& want) {
    // A size mismatch leaves this helper at once, which keeps the loop from reading past the end
    // of want. The calling test carries on regardless.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-2) << i;
}
}  // namespace

TEST_F(SplineInstantiatorTest, PlacementCases) {
    Items({"Post"});
    struct Case {
        Method method;
        float min, max, length;
        std::vector<float> xs;
    };
    // Equal minimum and maximum take chance out of the spacing. A count of 5 on 8 m gives steps of
    // 8 / (5 - 1) = 2 with both ends occupied, while a single instance goes to the middle. Spacing
    // 2 on 10.0005 m still reaches 10, and steps of 3 on 10 m stop at 9 because 12 lies outside.
    const std::vector<Case> cases{
        {Method::InstanceCount, 1, 1, 10, {5}},
        {Method::InstanceCount, 5, 5, 8, {0, 2, 4, 6, 8}},
        {Method::SpacingDistance, 2, 2, 10.0005f, {0, 2, 4, 6, 8, 10}},
        {Method::LinearDistance, 3, 3, 10, {0, 3, 6, 9}},
    };
    for (const Case& c : cases) {
        Straight(c.length);
        splines->SetInstantiateMethod(c.method);
        splines->SetMinSpacing(c.min);
        splines->SetMaxSpacing(c.max);
        splines->UpdateInstances(1, true);
        ExpectPositions(Xs(), c.xs);
    }
}

// The count's distance runs on over the container: its rest past one spline's end carries into
// the next, and a spline that the carried distance overruns whole gets no instance.
TEST_F(SplineInstantiatorTest, InstanceCountCarriesItsDistanceAcrossSplines) {
    Items({"Post"});
    splines->SetInstantiateMethod(Method::InstanceCount);
    struct Case {
        float count;
        std::vector<float> xs, zs;
    };
    // The step comes from the combined length of both splines. A count of 4 over 20 m gives 20 /
    // (4 - 1) = 6.667: after 0 and 6.667 the next would be at 13.333, which is 3.333 into the
    // second spline, followed by 3.333 + 6.667 = 10.
    const Case cases[] = {
        {5, {0, 5, 10}, {0, 0, 0}},                        // 15 m carried: the second spline is passed over
        {4, {0, 6.6667f, 3.3333f, 10}, {0, 0, 100, 100}},  // 3.3 m carried into the second
    };
    for (const Case& c : cases) {
        Straights({10, 10});
        splines->SetMinSpacing(c.count);
        splines->SetMaxSpacing(c.count);
        splines->UpdateInstances(1, true);
        ExpectPositions(Xs(), c.xs);
        // x starts again at 0 on each spline, so z is needed to tell which one an instance stands
        // on: 0 for the first, 100 for the second.
        std::vector<float> zs;
        for (Engine::SceneObject* o : splines->Instances()) zs.push_back(o->Node().Position().z);
        ExpectPositions(zs, c.zs);
    }
}

TEST_F(SplineInstantiatorTest, SettersValidate) {
    // Spacing has a lower limit of 0.1, and smaller values are raised to it.
    splines->SetMinSpacing(0.05f);
    EXPECT_FLOAT_EQ(splines->MinSpacing(), 0.1f);
    splines->SetUpAxis(Engine::SplineAxisComponent::AlignAxis::YAxis);
    // Forward may not lie on the same axis as up. A clash moves it to z and keeps the sign, so Y
    // becomes Z and negative Y becomes negative Z.
    splines->SetForwardAxis(Engine::SplineAxisComponent::AlignAxis::YAxis);
    EXPECT_EQ(splines->ForwardAxis(), Engine::SplineAxisComponent::AlignAxis::ZAxis);
    splines->SetForwardAxis(Engine::SplineAxisComponent::AlignAxis::NegativeYAxis);
    EXPECT_EQ(splines->ForwardAxis(), Engine::SplineAxisComponent::AlignAxis::NegativeZAxis);
    // A minimum below zero does not count as an offset while the maximum is zero.
    splines->SetMinPositionOffset({-1, -1, -1});
    splines->SetMaxPositionOffset({0, 0, 0});
    EXPECT_FALSE(splines->PositionOffset().hasOffset());
}

TEST_F(SplineInstantiatorTest, RestoresTheWholeGeneratorStateOrLeavesItWherePlacementEnded) {
    Items({"Post", "Rock"});
    Straight(30);
    splines->SetMinSpacing(1);
    splines->SetMaxSpacing(4);
    Engine::Random::InitState(123);
    // One draw moves the generator off its freshly seeded state, so merely reseeding with 123
    // would not pass for restoring it.
    Engine::Random::Value();
    const auto before = Engine::Random::GetState();
    splines->UpdateInstances(5, true);
    EXPECT_EQ(Engine::Random::GetState(), before);

    splines->UpdateInstances(5, false);
    const auto endA = Engine::Random::GetState();
    // A different starting state must lead to the same end state, which shows that the placement
    // runs from its own seed and not from whatever the caller left behind.
    Engine::Random::InitState(999);
    splines->UpdateInstances(5, false);
    EXPECT_EQ(Engine::Random::GetState(), endA);
}

TEST_F(SplineInstantiatorTest, ReusedInstancesFollowTheDrawnTemplate) {
    Items({"Post", "Rock"});
    Straight(40);
    // A fixed spacing keeps the distances from varying with the seed, so the runs can differ in
    // the templates drawn.
    splines->SetMinSpacing(2);
    splines->SetMaxSpacing(2);
    auto names = [&] {
        std::vector<std::string> n;
        for (Engine::SceneObject* o : splines->Instances()) n.push_back(o->Name());
        return n;
    };
    splines->UpdateInstances(8, false);
    const auto fresh = names();
    // Seed 3 comes in between, so the instances present when seed 8 returns may have been made
    // from other templates. Keeping them without checking their template would give names that
    // differ from the fresh run.
    splines->UpdateInstances(3, false);
    splines->UpdateInstances(8, false);
    EXPECT_EQ(names(), fresh);  // the same models as a fresh placement of level 8
}

TEST_F(SplineInstantiatorTest, ZeroStepOrLengthEndsWithAWarning) {
    Items({"Post"});  // no mesh: the automatic step is zero
    Straight(10);
    splines->SetInstantiateMethod(Method::LinearDistance);
    // A NaN maximum asks for the automatic step, which is taken from the item's mesh.
    splines->SetMaxSpacing(std::numeric_limits<float>::quiet_NaN());
    Engine::LogCapture log;
    splines->UpdateInstances(1, true);
    // The first instance is placed before the zero step is noticed, so one remains. Without that
    // stop the placement would never advance along the spline.
    EXPECT_EQ(splines->InstanceCount(), 1);
    EXPECT_TRUE(log.Contains("step along the spline is zero", Engine::LogLevel::Warning));

    // Emptied so that the next check cannot be met by messages from the first half.
    log.Clear();
    Straight(0);
    splines->SetInstantiateMethod(Method::SpacingDistance);
    splines->UpdateInstances(1, true);
    // A spline of zero length gets no instance at all, unlike the zero step above.
    EXPECT_EQ(splines->InstanceCount(), 0);
    EXPECT_TRUE(log.Contains("has no length", Engine::LogLevel::Warning));
}
