/*
 * Checks how fragment meshes scattered over a level are merged to save draw calls. Pieces are
 * sorted into grid cells by position; a cell that gathers enough of them makes a chunk and queues
 * it, and each serving of the queue merges one chunk into a mesh with a submesh per material.
 * Merged pieces stop drawing themselves. Most tests serve the queue by hand rather than wait for
 * its schedule, and they render a frame before reading the draw counters.
 */
#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"
#include "framework/Combat/Fragments/CombinedMeshChunk.h"
#include "framework/Helpers/Constants.h"
#include "framework/Combat/Fragments/CombinedMeshChunksManager.h"

using namespace KorVane::Combat::Fragments;

namespace {
struct CombinedMeshChunksTest : ::testing::Test {
    void SetUp() override {
        Engine::World::Reset();
        // Fetched after the reset, so the manager belongs to the new world.
        manager = CombinedMeshChunksManager::Instance();
        // Two separate materials, as merging tells materials apart by object: red and blue start
        // with equal contents.
        red = std::make_shared<Engine::Material>();
        blue = std::make_shared<Engine::Material>();
        cube = Engine::MeshBuilder::Box({1, 1, 1});
    }
    void TearDown() override { Engine::World::Reset(); }

    Engine::SceneObject& Piece(Engine::Vector3 at, const std::shared_ptr<Engine::Material>& material,
                               bool collider = false) {
        auto& o = Engine::World::Current().CreateObject("Piece");
        o.Node().SetPosition(at);
        o.AddComponent<Engine::MeshFilter>()->SharedMesh = cube;
        o.AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material);
        if (collider) o.AddComponent<Engine::BoxCollider>();
        return o;
    }
    // Null outside the grid. The chunk of an item is null too until its cell has reached the
    // threshold.
    CombinedMeshGridItem* Item(Engine::Vector3 at) { return manager->GridItemAt(at); }

    CombinedMeshChunksManager* manager = nullptr;
    std::shared_ptr<Engine::Material> red, blue;
    std::shared_ptr<Engine::Mesh> cube;
};
}  // namespace

TEST_F(CombinedMeshChunksTest, GridCellsOfPositions) {
    ASSERT_NE(Item({0, 0, 0}), nullptr);
    // 51 cells of 10 units starting at -255 reach to 255, which puts position 0 in the middle
    // cell: 255 / 10 = 25.5, cut to 25.
    EXPECT_EQ(manager->NumChunksX(), 51);
    EXPECT_EQ(manager->GridWorldStartPosition(), Engine::Vector3(-255, -5, -255));
    EXPECT_EQ(manager->GetGridXFromWorldPositionX(0), 25);
    EXPECT_EQ(manager->GetGridZFromWorldPositionZ(0), 25);
    EXPECT_EQ(manager->GetGridXFromWorldPositionX(-260), 0);  // truncation towards zero
    EXPECT_NE(Item({-260, 0, 0}), nullptr);
    // (-266 + 255) / 10 = -1.1 is cut to -1 and refused, whereas -260 gives -0.5, which is cut to
    // 0 and accepted. The first cell therefore reaches almost 10 units further out.
    EXPECT_EQ(Item({-266, 0, 0}), nullptr);
    // (256 + 255) / 10 = 51.1 is cut to 51, one past the last index, so the far side has no such
    // margin.
    EXPECT_EQ(Item({256, 0, 0}), nullptr);
    EXPECT_FALSE(manager->AddFragment(Piece({256, 0, 0}, red)));
}

TEST_F(CombinedMeshChunksTest, TheTwentyFourthPieceMakesAndQueuesAChunk) {
    for (int i = 0; i < 23; ++i) ASSERT_TRUE(manager->AddFragment(Piece({1, 0, 1}, red)));
    EXPECT_EQ(Item({1, 0, 1})->Chunk(), nullptr);
    EXPECT_EQ(manager->CombineQueueCount(), 0);
    manager->AddFragment(Piece({1, 0, 1}, red));
    ASSERT_NE(Item({1, 0, 1})->Chunk(), nullptr);
    EXPECT_EQ(manager->CombineQueueCount(), 1);
    manager->AddToCombineQueue(*Item({1, 0, 1})->Chunk());
    EXPECT_EQ(manager->CombineQueueCount(), 1);  // queued once
}

TEST_F(CombinedMeshChunksTest, PiecesWithoutMergingRaiseTheThreshold) {
    // The 24th piece would normally make a chunk. Pieces added this way never do; the capacity
    // goes up by another 24 instead.
    for (int i = 0; i < 25; ++i) manager->AddFragmentNoCombine(Piece({1, 0, 1}, red));
    EXPECT_EQ(Item({1, 0, 1})->Capacity(), 48);
    for (int i = 0; i < 22; ++i) manager->AddFragment(Piece({1, 0, 1}, red));
    EXPECT_EQ(Item({1, 0, 1})->Chunk(), nullptr);  // 47 pending
    // The 48th pending piece, which meets the raised threshold. The pieces added without merging
    // count towards it.
    manager->AddFragment(Piece({1, 0, 1}, red));
    EXPECT_NE(Item({1, 0, 1})->Chunk(), nullptr);
}

TEST_F(CombinedMeshChunksTest, MergesOneSubmeshPerMaterialInOrderOfFirstSight) {
    // The z values run from 0 to 4, so the pieces lie apart but stay in one cell.
    for (int i = 0; i < 24; ++i) manager->AddFragment(Piece({1, 0, static_cast<float>(i % 5)}, red, i == 0));
    CombinedMeshChunk* chunk = Item({1, 0, 1})->Chunk();
    ASSERT_NE(chunk, nullptr);
    manager->ProcessCombineQueue();
    const Engine::Mesh* mesh = chunk->OwnMeshFilter()->SharedMesh.get();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->SubMeshCount(), 1);
    EXPECT_EQ(mesh->VertexCount(), 24 * cube->VertexCount());
    EXPECT_TRUE(chunk->OwnMeshRenderer()->Enabled());
    EXPECT_EQ(chunk->Count(), 1);  // its own mesh, folded into the next merge

    // Adding straight to the chunk does not queue it. With its own merged mesh it now holds two,
    // which meets the minimum of 2 passed below.
    chunk->Add(Piece({2, 0, 2}, blue));
    manager->ForceCombineLooseFragments(2);
    EXPECT_EQ(manager->CombineQueueCount(), 1);
    manager->ProcessCombineQueue();
    // Read again, because the earlier pointer may not outlive the second merge.
    mesh = chunk->OwnMeshFilter()->SharedMesh.get();
    EXPECT_EQ(mesh->SubMeshCount(), 2);
    ASSERT_EQ(chunk->OwnMeshRenderer()->SharedMaterials().size(), 2u);
    // Red stays first because the chunk's own mesh, which already carries it, is merged before the
    // new piece.
    EXPECT_EQ(chunk->OwnMeshRenderer()->SharedMaterials()[0], red);
    // 24 old pieces and one new: the earlier geometry is neither lost nor added twice.
    EXPECT_EQ(mesh->VertexCount(), 25 * cube->VertexCount());
}

TEST_F(CombinedMeshChunksTest, MergedPiecesStopDrawingAndOnlyThoseWithoutCollidersGoInactive) {
    std::vector<Engine::SceneObject*> pieces;
    for (int i = 0; i < 24; ++i) {
        pieces.push_back(&Piece({1, 0, 1}, red, i < 2));
        manager->AddFragment(*pieces.back());
    }
    manager->ProcessCombineQueue();
    EXPECT_FALSE(pieces[0]->GetComponent<Engine::MeshRenderer>()->Enabled());
    // A piece with a collider has to stay active, or it could no longer be hit or stood on; just
    // its renderer goes off. Without a collider nothing is left to keep active.
    EXPECT_TRUE(pieces[0]->ActiveSelf());
    EXPECT_FALSE(pieces[5]->ActiveSelf());
}

// A standing piece of a broken building merged with its finished cell: its picture now lives in
// the chunk's mesh, so a later shot must not break it loose (it would fly off unseen and leave
// its picture standing). It stays as static scenery; other merged pieces keep their layers.
TEST_F(CombinedMeshChunksTest, MergedPiecesOfTheFragmentsLayerStayStaticScenery) {
    constexpr int FRAGMENTS = KorVane::Helpers::Constants::FRAGMENTS_LAYER;
    auto& cell = Engine::World::Current().CreateObject("Cell");
    std::vector<Engine::SceneObject*> pieces;
    for (int i = 0; i < 4; ++i) {
        Engine::SceneObject& piece = Piece({1, 0, 1}, red, true);
        piece.Node().SetParent(&cell.Node());
        // Odd pieces are breakable fragments and even ones are on layer 0, so one merge shows both
        // outcomes.
        piece.SetLayer(i % 2 ? FRAGMENTS : 0);
        piece.SetStatic(true);
        // Four pieces are far below the threshold, so nothing is queued until CombinePendingUnder
        // asks for the pieces below this cell node.
        manager->AddFragmentNoCombine(piece);
        pieces.push_back(&piece);
    }
    EXPECT_EQ(pieces[1]->Layer(), FRAGMENTS) << "breakable until merged";
    manager->CombinePendingUnder(cell.Node(), 2);
    ASSERT_EQ(manager->CombineQueueCount(), 1);
    manager->ProcessCombineQueue();
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(pieces[static_cast<size_t>(i)]->GetComponent<Engine::MeshRenderer>()->Enabled());
        EXPECT_EQ(pieces[static_cast<size_t>(i)]->Layer(),
                  i % 2 ? KorVane::Helpers::Constants::STATIC_ENVIRONMENT_LAYER : 0);
    }
}

TEST_F(CombinedMeshChunksTest, QueueIsServedEveryQuarterSecondAfterFiveSeconds) {
    EXPECT_TRUE(manager->IsScheduled("ProcessCombineQueue"));
    for (int i = 0; i < 24; ++i) manager->AddFragment(Piece({1, 0, 1}, red));
    // A second cell, so that two chunks wait and the pace of the queue can be seen.
    for (int i = 0; i < 24; ++i) manager->AddFragment(Piece({30, 0, 30}, red));
    ASSERT_EQ(manager->CombineQueueCount(), 2);
    for (int f = 0; f < 245; ++f) Engine::World::Current().Step(0.02f);  // 4.9 s
    EXPECT_EQ(manager->CombineQueueCount(), 2);
    // The first serving comes at 5 s and takes one chunk, not the whole queue.
    for (int f = 0; f < 10; ++f) Engine::World::Current().Step(0.02f);  // 5.1 s
    EXPECT_EQ(manager->CombineQueueCount(), 1);
    // The second serving is due at 5.25 s, within these frames.
    for (int f = 0; f < 13; ++f) Engine::World::Current().Step(0.02f);  // 5.36 s
    EXPECT_EQ(manager->CombineQueueCount(), 0);
}

TEST_F(CombinedMeshChunksTest, DrawCallsDropOnceAChunkIsMerged) {
    auto& eye = Engine::World::Current().CreateObject("Camera");
    eye.Node().SetPosition({1, 30, 1});
    // Turned to look straight down, so the pieces on the ground below are in view.
    eye.Node().SetEulerAngles({90, 0, 0});
    eye.AddComponent<Engine::Camera>();
    Engine::Renderer& renderer = Engine::World::Current().System<Engine::Renderer>();
    // Fragments are shapes of their own: each piece its own mesh, so none share an instanced draw.
    for (int i = 0; i < 24; ++i) {
        Engine::SceneObject& piece =
            Piece({0.8f * static_cast<float>(i % 6), 0, 0.8f * static_cast<float>(i / 6)}, i % 2 ? red : blue);
        piece.GetComponent<Engine::MeshFilter>()->SharedMesh = Engine::MeshBuilder::Box({1, 1, 1});
        manager->AddFragment(piece);
    }
    // The counters describe a rendered frame, so one has to run first. At 0.02 s it is also far
    // too early for the scheduled serving to touch the queue.
    Engine::World::Current().Step(0.02f);
    EXPECT_EQ(renderer.Counters().drawCalls, 24);
    ASSERT_EQ(manager->CombineQueueCount(), 1);
    manager->ProcessCombineQueue();
    Engine::World::Current().Step(0.02f);
    EXPECT_EQ(renderer.Counters().drawCalls, 2);  // one draw per material of the merged chunk
}

// Neighbouring merged chunks draw together: each alone would cost a draw per material (and a
// shadow draw), and a level's view holds dozens of them. Folding more pieces into one of them
// later must neither lose nor double geometry.
TEST_F(CombinedMeshChunksTest, MergedChunksOfABlockDrawOncePerDrawingState) {
    auto& eye = Engine::World::Current().CreateObject("Camera");
    eye.Node().SetPosition({11, 60, 1});
    eye.Node().SetEulerAngles({90, 0, 0});
    eye.AddComponent<Engine::Camera>();
    Engine::Renderer& renderer = Engine::World::Current().System<Engine::Renderer>();
    // Red and blue differ only in colour, so they share a draw; glass blends and draws apart.
    red->color = {1, 0, 0};
    // The alpha of 0.5 does not make blue transparent: the blend mode decides that, and it is left
    // alone here. The alpha still has to reach the vertices.
    blue->color = {0, 0, 1, 0.5f};
    auto glass = std::make_shared<Engine::Material>();
    glass->blend = Engine::BlendMode::Transparent;
    const std::shared_ptr<Engine::Material> materials[] = {red, blue, glass};
    // One position in each of three neighbouring cells, 25, 26 and 27 along x. The pieces spread
    // by at most 2.5 units and stay in their cell.
    const float cells[] = {1, 11, 21};
    for (float x : cells)
        for (int i = 0; i < 24; ++i) {
            Engine::SceneObject& piece =
                Piece({x + 0.5f * static_cast<float>(i % 6), 0, 0.5f * static_cast<float>(i / 6)}, materials[i % 3]);
            piece.GetComponent<Engine::MeshFilter>()->SharedMesh = Engine::MeshBuilder::Box({1, 1, 1});
            manager->AddFragment(piece);
        }
    ASSERT_EQ(manager->CombineQueueCount(), 3);
    // Each call merges one chunk, so three are needed.
    for (int i = 0; i < 3; ++i) manager->ProcessCombineQueue();
    Engine::World::Current().Step(0.02f);
    // One draw for red and blue together and one for glass, over all three chunks. Drawn one by
    // one, they would take a draw per material each.
    EXPECT_EQ(renderer.Counters().drawCalls, 2);
    EXPECT_EQ(renderer.Counters().vertices, 72 * cube->VertexCount());

    CombinedMeshChunk* chunk = Item({11, 0, 0})->Chunk();
    ASSERT_NE(chunk, nullptr);
    chunk->Add(Piece({12, 0, 3}, red));
    // The other two chunks hold just their own merged mesh, a count of 1, and are below the
    // minimum of 2.
    manager->ForceCombineLooseFragments(2);
    while (manager->CombineQueueCount() > 0) manager->ProcessCombineQueue();
    Engine::World::Current().Step(0.02f);
    EXPECT_EQ(renderer.Counters().drawCalls, 2);
    // 72 + 1 pieces. A region still holding the chunk's former mesh would show about twice that
    // chunk's geometry.
    EXPECT_EQ(renderer.Counters().vertices, 73 * cube->VertexCount());

    // The colours went into the vertices; the pieces' own meshes keep theirs.
    const CombinedMeshRegion* region = chunk->Region();
    ASSERT_NE(region, nullptr);
    const Engine::Mesh& drawn = *region->OwnMeshFilter()->SharedMesh;
    std::map<std::tuple<int, int, int, int>, int> colours;
    for (const Engine::Color32& c : drawn.Colors()) ++colours[{c.r, c.g, c.b, c.a}];
    const int perPiece = cube->VertexCount();
    // Each material has 8 pieces in each of 3 cells, 24 in all, and red has the late one as well.
    // The inner parentheses keep the macro from splitting its arguments at the commas in the
    // braces.
    EXPECT_EQ((colours[{255, 0, 0, 255}]), 25 * perPiece);
    // An alpha of 0.5 becomes 127.5 of 255, rounded up to 128.
    EXPECT_EQ((colours[{0, 0, 255, 128}]), 24 * perPiece);
    EXPECT_EQ((colours[{255, 255, 255, 255}]), 24 * perPiece);
    for (const auto& material : region->OwnMeshRenderer()->SharedMaterials()) {
        // With the colour already in the vertices, the shared material has to be white, or the
        // tint would be applied twice. It is a material of its own, so red keeps its colour.
        EXPECT_EQ(material->color, Engine::Color::White());
        EXPECT_NE(material, red);
    }
    // The late red piece used this shared cube, so colouring the source mesh in place would show
    // here.
    for (const Engine::Color32& c : cube->Colors()) EXPECT_EQ(c, (Engine::Color32{255, 255, 255, 255}));
}
