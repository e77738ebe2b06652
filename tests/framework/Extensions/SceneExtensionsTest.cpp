/*
 * Checks the helper functions for scene objects, components, nodes, audio, colours and small
 * containers by building tiny hierarchies and comparing results with hand-worked values. The
 * fixture tests share one global world, which is reset before and after each of them, so pointers
 * and references taken from it are good within one test only. The colour and container tests at
 * the end need no world. Several cases pin down what comes back for empty, null or out-of-range
 * input, since callers get a default value there and not an exception.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/Helpers/Extensions/AudioExtensions.h"
#include "framework/Helpers/Extensions/ColorExtensions.h"
#include "framework/Helpers/Extensions/ComponentExtensions.h"
#include "framework/Helpers/Extensions/DictionaryExtensions.h"
#include "framework/Helpers/Extensions/LayerMaskExtensions.h"
#include "framework/Helpers/Extensions/ListExtensions.h"
#include "framework/Helpers/Extensions/SceneNodeExtensions.h"
#include "framework/Helpers/Extensions/SceneObjectExtensions.h"

using Engine::SceneObject;
using Engine::Vector3;

namespace {

struct Marker : Engine::Component {};
struct Other : Engine::Component {};

// The world is reached through a static accessor and outlives a test, so it is reset on both
// sides: objects left by one test would otherwise be visible in the next.
class SceneExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::World::Reset(); }
    void TearDown() override { Engine::World::Reset(); }
    // Returns a reference to an object the world holds. Without a parent a null node is passed on.
    static SceneObject& Make(const char* name, SceneObject* parent = nullptr) {
        return Engine::World::Current().CreateObject(name, parent ? &parent->Node() : nullptr);
    }
};

}  // namespace

TEST_F(SceneExtensionsTest, DrawWithoutRepetitionRunsOutAfterEveryItem) {
    std::vector<SceneObject*> items{&Make("a"), &Make("b"), &Make("c")};
    Engine::Random::InitState(9);
    // The first draw receives the list and the next draws take no argument, so what remains of the
    // list is kept between calls. A draw must therefore begin with GetFirstRandomItem.
    std::set<SceneObject*> drawn{SceneObjectExtensions::GetFirstRandomItem(items)};
    drawn.insert(SceneObjectExtensions::GetNextRandomItem());
    drawn.insert(SceneObjectExtensions::GetNextRandomItem());
    // Comparing sets ignores the order of the draws but still catches a repeat: three draws with
    // one duplicate would leave two entries.
    EXPECT_EQ(drawn, std::set<SceneObject*>(items.begin(), items.end()));
    // With the three items used up, the fourth draw gives null and does not start over.
    EXPECT_EQ(SceneObjectExtensions::GetNextRandomItem(), nullptr);
    EXPECT_EQ(SceneObjectExtensions::GetFirstRandomItem({}), nullptr);
    EXPECT_EQ(SceneObjectExtensions::GetRandomItem({}), nullptr);
}

TEST_F(SceneExtensionsTest, ParentLookupIsDepthLimitedAndSkipsTheObjectItself) {
    SceneObject& grand = Make("grand");
    grand.AddComponent<Marker>();
    SceneObject& parent = Make("parent", &grand);
    SceneObject& child = Make("child", &parent);
    // The child carries its own Marker on purpose. A lookup that began at the object itself would
    // return it at depth 0 and fail the first check.
    child.AddComponent<Marker>();
    EXPECT_EQ(ComponentExtensions::GetComponentInParent<Marker>(&child, 0), nullptr);
    // The depth counts ancestors: 1 reaches "parent", which has no Marker, and 2 reaches "grand",
    // which has one.
    EXPECT_EQ(ComponentExtensions::GetComponentInParent<Marker>(&child, 1), nullptr);
    EXPECT_EQ(ComponentExtensions::GetComponentInParent<Marker>(&child, 2), grand.GetComponent<Marker>());
    EXPECT_EQ(ComponentExtensions::GetComponentInParent<Marker>(nullptr, 5), nullptr);
}

// The tree is root with children a, b and c, where a holds a1 and b holds b1. Each object has a
// Marker, and b also has an Other. Level 1 means the direct children, level 2 adds the
// grandchildren, and root's own Marker is left out.
TEST_F(SceneExtensionsTest, HierarchyLevelWalkIsDepthFirstAndSkipsInactiveSubtrees) {
    SceneObject& root = Make("root");
    root.AddComponent<Marker>();
    SceneObject& a = Make("a", &root);
    auto* ma = a.AddComponent<Marker>();
    SceneObject& a1 = Make("a1", &a);
    auto* ma1 = a1.AddComponent<Marker>();
    SceneObject& b = Make("b", &root);
    auto* mb = b.AddComponent<Marker>();
    b.AddComponent<Other>();
    SceneObject& b1 = Make("b1", &b);
    auto* mb1 = b1.AddComponent<Marker>();
    SceneObject& c = Make("c", &root);
    auto* mc = c.AddComponent<Marker>();

    using V = std::vector<Marker*>;
    // The parentheses around the braced list are needed because the preprocessor splits macro
    // arguments at commas inside braces.
    EXPECT_EQ(ComponentExtensions::GetComponentsInChildrenByHierarchyLevel<Marker>(root, false, 1), (V{ma, mb, mc}));
    EXPECT_EQ(ComponentExtensions::GetComponentsInChildrenByHierarchyLevel<Marker>(root, false, 2),
              (V{ma, ma1, mb, mb1, mc}));
    // The second type excludes objects that carry it, but not what lies below them: b drops out
    // because of its Other, while b1 is still visited and kept.
    EXPECT_EQ((ComponentExtensions::GetComponentsInChildrenByHierarchyLevel<Marker, Other>(root, false, 2)),
              (V{ma, ma1, mb1, mc}));
    // Switching off b hides b1 as well, although b1 itself was never deactivated. Passing true in
    // the next call brings both back.
    b.SetActive(false);
    EXPECT_EQ(ComponentExtensions::GetComponentsInChildrenByHierarchyLevel<Marker>(root, false, 2), (V{ma, ma1, mc}));
    EXPECT_EQ(ComponentExtensions::GetComponentsInChildrenByHierarchyLevel<Marker>(root, true, 2),
              (V{ma, ma1, mb, mb1, mc}));
    // Five Markers match but the buffer has two slots, so the walk fills what fits and returns 2.
    // Slot 1 holds a1, which shows the same depth-first order as the list version.
    Marker* buffer[2] = {};
    EXPECT_EQ(
        ComponentExtensions::GetComponentsInChildrenByHierarchyLevel<Marker>(root, std::span<Marker*>(buffer), true, 2),
        2);
    EXPECT_EQ(buffer[1], ma1);
}

TEST_F(SceneExtensionsTest, NonAllocLookupsShareOneListPerType) {
    SceneObject& root = Make("root");
    root.AddComponent<Marker>();
    SceneObject& child = Make("child", &root);
    child.AddComponent<Marker>();
    // Both results are bound by reference. The second call refills the list that the first
    // returned, so first shrinks from 2 entries to 1. A caller who needs the earlier result has to
    // copy it before the next lookup of the same type.
    auto& first = ComponentExtensions::GetComponentsInChildrenNonAlloc<Marker>(root);
    EXPECT_EQ(first.size(), 2u);
    auto& second = ComponentExtensions::GetComponentsNonAlloc<Marker>(child);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.size(), 1u);
    EXPECT_EQ(ComponentExtensions::GetComponentInChildrenNonAlloc<Marker>(root, false, false),
              child.GetComponent<Marker>());
}

TEST_F(SceneExtensionsTest, ChildrenWithoutSelfDropEveryOwnEntry) {
    SceneObject& root = Make("root");
    // Root gets two Markers so that dropping just the first entry of the result would leave one
    // behind and fail. With self included the count is 2 + 1 = 3.
    root.AddComponent<Marker>();
    root.AddComponent<Marker>();
    SceneObject& child = Make("child", &root);
    auto* mc = child.AddComponent<Marker>();
    EXPECT_EQ(ComponentExtensions::GetComponentsInChildren<Marker>(root, false, false), std::vector<Marker*>{mc});
    EXPECT_EQ(ComponentExtensions::GetComponentsInChildren<Marker>(root, false, true).size(), 3u);
    EXPECT_EQ(ComponentExtensions::GetComponentInChildren<Marker>(root, false, false), mc);
}

TEST_F(SceneExtensionsTest, NodeScaleAndChildCounts) {
    SceneObject& parent = Make("parent");
    parent.Node().SetLocalScale({2, 0, 4});
    SceneObject& child = Make("child", &parent);
    child.Node().SetLocalScale({5, 5, 5});
    // Each axis is the wanted world scale divided by the parent's: 1/2 = 0.5, 1/0 becomes the
    // largest float and not infinity, 1/4 = 0.25. The child's present scale of 5 plays no part.
    const Vector3 local = SceneNodeExtensions::GetLocalScaleFromWorldScale(child.Node(), {1, 1, 1});
    EXPECT_EQ(local, Vector3(0.5f, std::numeric_limits<float>::max(), 0.25f));
    EXPECT_EQ(child.Node().LocalScale(), Vector3(5, 5, 5));  // left as it was
    SceneNodeExtensions::SetWorldScale(child.Node(), Vector3(1, 1, 1));
    EXPECT_EQ(child.Node().LocalScale(), local);

    SceneObject& grandChild = Make("grand", &child);
    Make("grand2", &child).SetActive(false);
    (void)grandChild;
    // With two arguments the number is how many levels to go below the direct children: 0 counts
    // the child alone, 1 adds both grandchildren for 3. With three arguments it is the number of
    // levels in total, so 0 gives 0, and the flag decides whether the inactive "grand2" counts:
    // two levels give 2 without it and 3 with it.
    EXPECT_EQ(SceneNodeExtensions::CountChildrenRecursive(parent.Node(), 0), 1);
    EXPECT_EQ(SceneNodeExtensions::CountChildrenRecursive(parent.Node(), 1), 3);
    EXPECT_EQ(SceneNodeExtensions::CountChildrenRecursive(parent.Node(), 0, true), 0);
    EXPECT_EQ(SceneNodeExtensions::CountChildrenRecursive(parent.Node(), 2, false), 2);
    EXPECT_EQ(SceneNodeExtensions::CountChildrenRecursive(parent.Node(), 2, true), 3);

    SceneNodeExtensions::Reset(child.Node());
    EXPECT_EQ(child.Node().Position(), Vector3::Zero());
    EXPECT_EQ(child.Node().LocalScale(), Vector3::One());
}

TEST_F(SceneExtensionsTest, ClipWithoutGameManagerPlaysOnATemporaryObjectForItsLength) {
    auto clip = std::make_shared<Engine::AudioClip>(std::vector<float>(22050, 0.0f), 22050, 1);  // 1 s
    clip->SetAssetName("Boom");
    Engine::AudioSource* source = AudioExtensions::PlayClipAtPosition(clip, {1, 2, 3}, 0.5f);
    ASSERT_NE(source, nullptr);
    // The Ref tests false once its object is destroyed, so it can be checked after the steps
    // below. The source pointer must not be used by then.
    Engine::Ref<SceneObject> object = &source->Owner();
    EXPECT_EQ(object->Name(), "Boom");
    EXPECT_EQ(object->Node().Position(), Vector3(1, 2, 3));
    EXPECT_EQ(source->SpatialBlend, 1);
    EXPECT_EQ(source->Volume, 0.5f);
    // At half speed each 0.1 s step adds 0.05 s of game time, which separates a lifetime measured
    // in scaled time from one measured in real time.
    Engine::Time::SetTimeScale(0.5f);
    for (int i = 0; i < 15; ++i) Engine::World::Current().Step(0.1f);  // 0.75 s of game time
    EXPECT_TRUE(object);                                               // still playing: the clip runs at half speed
    // Ten more steps bring game time to 1.25 s, past the one-second clip, and the temporary object
    // is gone.
    for (int i = 0; i < 10; ++i) Engine::World::Current().Step(0.1f);
    EXPECT_FALSE(object);
    // The time scale is set through a static call, so it is put back to 1 before the test ends.
    Engine::Time::SetTimeScale(1);
    EXPECT_EQ(AudioExtensions::PlayClipAtPosition(std::span<const Engine::AssetRef<Engine::AudioClip>>{}, {}), nullptr);
}

TEST(ColorExtensions, BlendsAndText) {
    // The blend goes towards opaque black, alpha included: red is 1 * 0.6 = 0.6 and alpha is 0.5 +
    // 0.5 * 0.4 = 0.7.
    const Engine::Color c = ColorExtensions::Darker({1, 1, 1, 0.5f}, 0.4f);
    EXPECT_FLOAT_EQ(c.r, 0.6f);
    EXPECT_FLOAT_EQ(c.a, 0.7f);
    EXPECT_EQ(ColorExtensions::Lighter({0, 0, 0, 0}, 2), Engine::Color(1, 1, 1, 1));  // percent clamped
    EXPECT_EQ(ColorExtensions::MultiplyAlpha({1, 1, 1, 0.5f}, 3).a, 1);
    // Gray is the plain mean of the channels, (1 + 0 + 0) / 3, with no weighting by brightness,
    // and alpha is left alone.
    const Engine::Color g = ColorExtensions::Grayscale({1, 0, 0, 0.3f}, 1);
    EXPECT_FLOAT_EQ(g.g, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(g.a, 0.3f);
    // Channels are rounded, not cut off: 0.5 * 255 = 127.5 becomes 128, hex 80. Alpha comes last.
    EXPECT_EQ(ColorExtensions::ToHex({1, 0, 0.5f, 1}), "FF0080FF");
    EXPECT_EQ(ColorExtensions::ToColor("not a colour"), Engine::Color(0, 0, 0, 0));
    EXPECT_EQ(ColorExtensions::ToColor("#FF000080").r, 1);
}

TEST(SmallCollections, MasksListsAndMaps) {
    const std::uint32_t mask = (1u << 8) | (1u << 9);
    // The argument type picks the meaning. The int 9 is a layer index, while a std::uint32_t is a
    // mask whose bits must all be present, so layers 8 and 0 together fail because bit 0 is not
    // set.
    EXPECT_TRUE(LayerMaskExtensions::Contains(mask, 9));
    EXPECT_FALSE(LayerMaskExtensions::Contains(mask, 10));
    EXPECT_TRUE(LayerMaskExtensions::Contains(mask, std::uint32_t{1u << 8}));
    EXPECT_FALSE(LayerMaskExtensions::Contains(mask, std::uint32_t{(1u << 8) | 1u}));

    std::vector<int> stack{1, 2, 3};
    EXPECT_EQ(ListExtensions::Peek(stack), 3);
    EXPECT_EQ(ListExtensions::Pop(stack), 3);
    EXPECT_EQ(stack.size(), 2u);
    std::vector<int> empty;
    // An empty list yields a value-initialised element, so for int a 0 from Pop can mean either a
    // stored zero or an empty list. The missing map key below behaves the same way.
    EXPECT_EQ(ListExtensions::Pop(empty), 0);
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty<int>(nullptr));
    EXPECT_EQ(ListExtensions::GetRandomItem(empty), 0);

    const std::map<std::string, int> m{{"a", 4}};
    EXPECT_EQ(DictionaryExtensions::Get(m, std::string("a")), 4);
    EXPECT_EQ(DictionaryExtensions::Get(m, std::string("b")), 0);
}
