/*
 * Builds a small hierarchy under a node with an awkward pose, lets MeshCombiner merge the child
 * boxes into the node's own mesh filter, and checks geometry, materials and what becomes of the
 * children. The combiner works on the filter and renderer of its own object and refuses to run
 * without them. Merging moves the node to the origin for a while, so pose, parent and place among
 * the siblings must be put back afterwards. Options decide which children take part and whether
 * merged ones are deactivated, hidden or destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "framework/Helpers/MeshCombiner.h"

namespace KorVane::Tests {
namespace {

using Engine::MeshFilter;
using Engine::MeshRenderer;
using Engine::SceneObject;
using Engine::Vector3;
using Helpers::MeshCombiner;

using MaterialRef = Engine::AssetRef<Engine::Material>;

struct MeshCombinerTest : ::testing::Test {
    void SetUp() override {
        Engine::World::Reset();
        auto& world = Engine::World::Current();
        holder = &world.CreateObject("Holder");
        // The turned and unevenly scaled parent makes it impossible to recover the child's local
        // pose exactly from its world pose, so an inexact restore shows up in the tests.
        holder->Node().SetPosition({10, 0, 0});
        holder->Node().SetEulerAngles({0, 30, 0});
        holder->Node().SetLocalScale({2, 1, 3});
        // The siblings on both sides give the root index 1. A node that was detached and merely
        // attached again would end up last, at 2.
        world.CreateObject("Before", &holder->Node());
        root = &world.CreateObject("Scenery", &holder->Node());
        world.CreateObject("After", &holder->Node());
        root->Node().SetLocalPosition({1, 2, 3});
        root->Node().SetLocalEulerAngles({10, 20, 30});
        root->Node().SetLocalScale({0.5f, 2, 1});
        // The target of the merge; this filter stays without a mesh until the combiner fills it.
        root->AddComponent<MeshFilter>();
        root->AddComponent<MeshRenderer>();
        combiner = root->AddComponent<MeshCombiner>();
    }
    void TearDown() override { Engine::World::Reset(); }

    // Adds a unit box under the root: 24 vertices, four per face so that each face has its own
    // normals, and 36 indices. The counts in the tests are multiples of these. The returned filter
    // belongs to the world and lasts only as long as its object.
    MeshFilter* Piece(const std::string& name, Vector3 localPosition, std::vector<MaterialRef> materials) {
        auto& o = Engine::World::Current().CreateObject(name, &root->Node());
        o.Node().SetLocalPosition(localPosition);
        auto* f = o.AddComponent<MeshFilter>();
        f->SharedMesh = Engine::MeshBuilder::Box({1, 1, 1});
        o.AddComponent<MeshRenderer>()->SetSharedMaterials(std::move(materials));
        return f;
    }
    const Engine::Mesh& Combined() const { return *root->GetComponent<MeshFilter>()->SharedMesh; }
    const std::vector<MaterialRef>& TargetMaterials() const {
        return root->GetComponent<MeshRenderer>()->SharedMaterials();
    }

    SceneObject* holder = nullptr;
    SceneObject* root = nullptr;
    MeshCombiner* combiner = nullptr;
    // Two separate but equal-looking materials, so grouping has to go by identity and not by
    // content.
    MaterialRef red = std::make_shared<Engine::Material>();
    MaterialRef blue = std::make_shared<Engine::Material>();
};

TEST_F(MeshCombinerTest, PiecesMergeInTheNodesSpaceAndThePoseIsRestoredExactly) {
    Piece("Left", {-2, 0, 0}, {red});
    Piece("Right", {2, 0, 0}, {red});
    const Vector3 position = root->Node().LocalPosition();
    const auto rotation = root->Node().LocalRotation();
    const Vector3 scale = root->Node().LocalScale();
    const Vector3 worldPosition = root->Node().Position();

    ASSERT_TRUE(combiner->CombineMeshes(false));

    EXPECT_EQ(root->Node().Parent(), &holder->Node());
    EXPECT_EQ(root->Node().SiblingIndex(), 1);
    // Local values are compared exactly, which demands that the saved ones are written back. The
    // world position further down is recomputed through the parent and gets a tolerance.
    EXPECT_EQ(root->Node().LocalPosition(), position);
    EXPECT_EQ(root->Node().LocalRotation(), rotation);
    EXPECT_EQ(root->Node().LocalScale(), scale);
    EXPECT_NEAR((root->Node().Position() - worldPosition).Magnitude(), 0, 1e-4);
    // Merged while the node stood at the origin: the vertices are in its local space.
    const auto& b = Combined().GetBounds();
    EXPECT_NEAR(b.center.x, 0, 1e-4);
    // Boxes centred at -2 and 2 with a half width of 0.5 reach from -2.5 to 2.5. Any trace of the
    // parent's scale or rotation would change these bounds.
    EXPECT_NEAR(b.extents.x, 2.5f, 1e-4);
    EXPECT_NEAR(b.extents.y, 0.5f, 1e-4);
    EXPECT_EQ(Combined().VertexCount(), 48);
    EXPECT_EQ(Combined().SubMeshCount(), 1);
    EXPECT_EQ(Combined().AssetName(), "Scenery");
}

TEST_F(MeshCombinerTest, ARootNodeKeepsItsPlaceAmongTheSceneRoots) {
    // Without a parent the order lives in the scene's list of roots, so restoring the sibling
    // index takes a different path than under the holder.
    root->Node().SetParent(nullptr, true);
    root->Node().SetSiblingIndex(0);
    root->Node().SetPosition({5, 6, 7});
    Piece("Piece", {0, 1, 0}, {red});
    ASSERT_TRUE(combiner->CombineMeshes(false));
    EXPECT_EQ(root->Node().Parent(), nullptr);
    EXPECT_EQ(root->Node().SiblingIndex(), 0);
    EXPECT_EQ(root->Node().Position(), Vector3(5, 6, 7));
}

TEST_F(MeshCombinerTest, CreatedMeshInfoLines) {
    // A submesh count of -1 leaves that part out of the sentence. The limit itself, 65535, still
    // gives the green line, and one vertex more switches to the red one with the warning.
    const struct {
        int meshes, subMeshes;
        std::int64_t vertices;
        const char* line;
    } cases[] = {
        {2, -1, 48,
         "<color=#00cc00><b>Mesh \"Scenery\" was created from 2 children meshes and has 48 vertices.</b></color>"},
        {3, -1, 65535,
         "<color=#00cc00><b>Mesh \"Scenery\" was created from 3 children meshes and has 65535 vertices.</b></color>"},
        {3, -1, 65536,
         "<color=#ff3300><b>Mesh \"Scenery\" was created from 3 children meshes and has 65536 vertices. Some old "
         "devices, like Android with Mali-400 GPU, do not support over 65535 vertices.</b></color>"},
        {3, 2, 72,
         "<color=#00cc00><b>Mesh \"Scenery\" was created from 3 children meshes and has 2 submeshes, and 72 "
         "vertices.</b></color>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MeshCombiner::CreatedMeshInfo("Scenery", c.meshes, c.subMeshes, c.vertices), c.line);
}

TEST_F(MeshCombinerTest, MultiMaterialFormGivesOneSubmeshPerMaterialAndLogsIt) {
    Piece("A", {0, 0, 0}, {red});
    Piece("B", {0, 2, 0}, {blue});
    Piece("C", {0, 4, 0}, {red});
    combiner->SetCreateMultiMaterialMesh(true);
    Engine::LogCapture log;
    ASSERT_TRUE(combiner->CombineMeshes(true));
    EXPECT_EQ(Combined().SubMeshCount(), 2);
    // The two red boxes share the first submesh, 2 * 36 = 72 indices, and the blue one fills the
    // second. Submesh and material order must agree, because a renderer pairs them by index.
    EXPECT_EQ(Combined().GetSubMesh(0).indexCount, 72u);
    EXPECT_EQ(Combined().GetSubMesh(1).indexCount, 36u);
    EXPECT_EQ(TargetMaterials(), (std::vector<MaterialRef>{red, blue}));
    // Three meshes, not four: the combiner's own filter is not counted as a child.
    EXPECT_TRUE(log.Contains("was created from 3 children meshes and has 2 submeshes, and 72 vertices.",
                             Engine::LogLevel::Info));
}

TEST_F(MeshCombinerTest, SkippedPiecesStayAsTheyWereAndLendNoMaterial) {
    MeshFilter* skipped = Piece("Skipped", {0, 0, 0}, {blue});
    Piece("Merged", {0, 2, 0}, {red});
    // Besides a real entry the list holds the combiner's own filter and a null. Combining drops
    // those two from the list, which leaves a size of 1.
    combiner->meshFiltersToSkip = {skipped, root->GetComponent<MeshFilter>(), nullptr};
    combiner->SetDeactivateCombinedChildren(true);
    // Holds on to the mesh so that the later comparison can tell the same object from an equal
    // copy.
    const auto skippedMesh = skipped->SharedMesh;
    ASSERT_TRUE(combiner->CombineMeshes(false));

    EXPECT_EQ(combiner->meshFiltersToSkip.size(), 1u);
    EXPECT_EQ(skipped->SharedMesh, skippedMesh);
    EXPECT_TRUE(skipped->Owner().ActiveSelf());
    EXPECT_TRUE(skipped->Owner().GetComponent<MeshRenderer>()->Enabled());
    // The merged sibling is deactivated, which shows that the option was in force and that the
    // skipped piece was spared by the list alone.
    EXPECT_FALSE(root->Node().Find("Merged")->Owner().ActiveSelf());
    EXPECT_EQ(Combined().VertexCount(), 24);
    // Blue must not appear although its piece is a child, since no merged geometry uses it.
    EXPECT_EQ(TargetMaterials(), std::vector<MaterialRef>{red});
}

TEST_F(MeshCombinerTest, StaticAndInactiveFilters) {
    Piece("Moving", {0, 0, 0}, {red});
    MeshFilter* still = Piece("Still", {0, 2, 0}, {red});
    still->Owner().SetStatic(true);
    MeshFilter* off = Piece("Off", {0, 4, 0}, {red});
    off->Owner().SetStatic(true);
    off->Owner().SetActive(false);

    combiner->SetOnlyAffectStaticChildren(true);
    // The root's own filter comes first although the root is not static; of the pieces only
    // "Still" is both static and active.
    auto filters = combiner->GetMeshFiltersToCombine();
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[1], still);

    combiner->SetCombineInactiveChildren(true);
    filters = combiner->GetMeshFiltersToCombine();
    // "Off" now joins because it is static, while "Moving" stays out: the two options filter
    // independently.
    ASSERT_EQ(filters.size(), 3u);
    EXPECT_EQ(filters[0], root->GetComponent<MeshFilter>());
}

TEST_F(MeshCombinerTest, TreatmentsOfMergedPieces) {
    MeshFilter* a = Piece("A", {0, 0, 0}, {red});
    combiner->SetDeactivateCombinedChildrenMeshRenderers(true);
    ASSERT_TRUE(combiner->CombineMeshes(false));
    // This treatment hides the piece but keeps its object active, so other components on it go on
    // working.
    EXPECT_TRUE(a->Owner().ActiveSelf());
    EXPECT_FALSE(a->Owner().GetComponent<MeshRenderer>()->Enabled());

    // A Ref instead of a raw pointer, because the object may be gone after the merge and the check
    // below still has to ask about it.
    Engine::Ref<SceneObject> b = &Piece("B", {0, 2, 0}, {red})->Owner();
    combiner->SetDestroyCombinedChildren(true);
    EXPECT_FALSE(combiner->DeactivateCombinedChildrenMeshRenderers());
    ASSERT_TRUE(combiner->CombineMeshes(false));
    // Accepts both ways to destroy: the reference no longer resolves, or the object is still there
    // but already inactive.
    EXPECT_FALSE(b.Get() && b.Get()->ActiveInHierarchy());
}

TEST_F(MeshCombinerTest, DeactivationAndDestructionExcludeEachOther) {
    combiner->SetDestroyCombinedChildren(true);
    // The setter called last wins: switching one treatment on clears the conflicting flag without
    // an error, so callers that set several must mind the order.
    combiner->SetDeactivateCombinedChildren(true);
    EXPECT_FALSE(combiner->DestroyCombinedChildren());
    combiner->SetDeactivateCombinedChildrenMeshRenderers(true);
    // Destruction clears both deactivation flags at once, the one for objects and the one for
    // renderers.
    combiner->SetDestroyCombinedChildren(true);
    EXPECT_FALSE(combiner->DeactivateCombinedChildren());
    EXPECT_FALSE(combiner->DeactivateCombinedChildrenMeshRenderers());
    // Clearing a deactivation flag leaves destruction alone.
    combiner->SetDeactivateCombinedChildren(false);
    EXPECT_TRUE(combiner->DestroyCombinedChildren());
}

TEST_F(MeshCombinerTest, WithoutItsOwnRendererNothingIsCombined) {
    // Has a filter but no renderer, so there is no place for the merged materials to go.
    auto& bare = Engine::World::Current().CreateObject("Bare");
    bare.AddComponent<MeshFilter>();
    auto* c = bare.AddComponent<MeshCombiner>();
    auto& piece = Engine::World::Current().CreateObject("Piece", &bare.Node());
    piece.AddComponent<MeshFilter>()->SharedMesh = Engine::MeshBuilder::Box({1, 1, 1});
    piece.AddComponent<MeshRenderer>();
    Engine::LogCapture log;
    EXPECT_FALSE(c->CombineMeshes(true));
    EXPECT_TRUE(log.Contains("\"Bare\" needs its own mesh filter and mesh renderer", Engine::LogLevel::Error));
    // The refusal comes before any change: no mesh was assigned and the piece was left active.
    EXPECT_EQ(bare.GetComponent<MeshFilter>()->SharedMesh, nullptr);
    EXPECT_TRUE(piece.ActiveSelf());
}

}  // namespace
}  // namespace KorVane::Tests
