#include <gtest/gtest.h>

#include <algorithm>

#include "GameplaySceneFixture.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "framework/Combat/Fragments/CombinedMeshChunk.h"
#include "framework/Combat/Fragments/CombinedMeshChunksManager.h"
#include "framework/Helpers/Constants.h"
#include "framework/Gameplay/DayTime.h"
#include "game/Gameplay/LevelGeneration/Cell.h"
#include "game/Gameplay/LevelGeneration/LevelDigest.h"

using namespace Brakmor::LevelGeneration;
using Generation = GameplaySceneFixture;

TEST_F(Generation, EarlyLevelsTakeTheirHourFromTheDayRangeLaterOnesFromTheCurve) {
    for (int level : {1, 2, 3}) {
        Generate(level);
        EXPECT_GE(Generator().LastTimeOfDay(), 7.0f);
        EXPECT_LE(Generator().LastTimeOfDay(), 17.0f);
        EXPECT_FLOAT_EQ(director->LevelDayTime()->TimeOfDay(), Generator().LastTimeOfDay());
    }
    // Level 4 evaluates the curve at one random value drawn after the spline placement.
    Generate(4);
    const float hour = Generator().LastTimeOfDay();
    EXPECT_GE(hour, 5.0f);
    EXPECT_LE(hour, 22.0f);
}

TEST_F(Generation, NavigationBoxCoversEveryChunkAsItFinallyStands) {
    Generate(9);
    const Engine::Bounds configured = Generator().GetBounds(LevelGenerator::NAV_MESH_SAFETY_EXTENTS);
    const Engine::NavigationSurface& surface = *Generator().NavigationMeshSurface;
    const Engine::Vector3 centre = surface.Node().Position() + surface.Centre();
    const Engine::Bounds box(centre, surface.Size());
    for (const auto& cell : Generator().Cells())
        for (const auto& chunk : cell->Chunks()) {
            const Engine::Bounds b = chunk->GetBounds();
            EXPECT_TRUE(box.Contains(b.Min()) && box.Contains(b.Max())) << chunk->Name();
        }
    EXPECT_TRUE(box.Contains(configured.Min()) && box.Contains(configured.Max()));
}

TEST_F(Generation, PerCellCountersResetBetweenCellsNotAfterTheLast) {
    Generate(6);
    int lastCellCount = 0;
    for (const auto& chunk : Generator().Cells().back()->Chunks()) (void)chunk, ++lastCellCount;
    int inCell = 0, inLevel = 0, placed = 0;
    for (ChunkTemplate& t : Generator().ActiveChunkTemplates()) {
        inCell += t.Settings().InstanceCountInCell();
        inLevel += t.Settings().InstanceCountInLevel();
    }
    for (const auto& cell : Generator().Cells()) placed += static_cast<int>(cell->Chunks().size());
    EXPECT_EQ(inCell, lastCellCount);
    EXPECT_EQ(inLevel, placed);
}

namespace {
// Every piece waiting in the merger's grid (live ones only).
std::vector<Engine::SceneObject*> PendingPieces(KorVane::Combat::Fragments::CombinedMeshChunksManager& m) {
    std::vector<Engine::SceneObject*> all;
    const float size = m.ChunkDimensions();
    for (int x = 0; x < m.NumChunksX(); ++x)
        for (int z = 0; z < m.NumChunksZ(); ++z) {
            const Engine::Vector3 p =
                m.GridWorldStartPosition() + Engine::Vector3{(x + 0.5f) * size, 0, (z + 0.5f) * size};
            if (auto* item = m.GridItemAt(p))
                for (const auto& ref : item->Fragments())
                    if (ref) all.push_back(ref.Get());
        }
    return all;
}

// The pieces a cell hands to the merger: active static scenery, walked as the cell walks it.
int CountStaticPieces(const Engine::SceneNode& node) {
    int count = 0;
    for (int i = 0; i < node.ChildCount(); ++i) {
        const Engine::SceneNode& child = *node.Child(i);
        if (!child.Owner().ActiveSelf()) continue;
        count +=
            child.Owner().IsStatic() && child.Owner().Layer() == KorVane::Helpers::Constants::STATIC_ENVIRONMENT_LAYER;
        count += CountStaticPieces(child);
    }
    return count;
}
}  // namespace

// Five cells reach far beyond the merger's default box: its grid follows the level.
TEST_F(Generation, MergerGridTakesEveryStaticPieceOfTheLevel) {
    Generate(2);
    for (int f = 0; f < 120; ++f) Engine::World::Current().Step(1.0f / 60);
    int pieces = 0;
    for (const auto& cell : Generator().Cells())
        for (const auto& chunk : cell->Chunks()) pieces += CountStaticPieces(chunk->Node());
    ASSERT_GT(pieces, 100);
    auto* manager = KorVane::Combat::Fragments::CombinedMeshChunksManager::Instance();
    EXPECT_EQ(static_cast<int>(PendingPieces(*manager).size()), pieces);
}

TEST_F(Generation, StaticHandOverGivesOneChunkPerFrameAndARestartDoesNotHandTwice) {
    Generate(2);
    auto* manager = KorVane::Combat::Fragments::CombinedMeshChunksManager::Instance();
    ASSERT_NE(manager, nullptr);
    const size_t afterFirst = PendingPieces(*manager).size();
    EXPECT_GT(afterFirst, 0u);  // cell 0's first chunk before GenerateLevel returned
    Engine::World::Current().Step(1.0f / 60);
    const size_t afterSecond = PendingPieces(*manager).size();
    EXPECT_GT(afterSecond, afterFirst);

    // A restart in the middle: the old hand-over stops with its cells.
    Generate(2);
    for (int f = 0; f < 120; ++f) Engine::World::Current().Step(1.0f / 60);
    std::vector<Engine::SceneObject*> pieces = PendingPieces(*manager);
    std::sort(pieces.begin(), pieces.end());
    EXPECT_EQ(std::adjacent_find(pieces.begin(), pieces.end()), pieces.end());
    for (Engine::SceneObject* piece : pieces) {
        bool inNewLevel = false;
        for (const auto& cell : Generator().Cells()) inNewLevel = inNewLevel || piece->Node().IsChildOf(cell->Node());
        EXPECT_TRUE(inNewLevel) << piece->Name();
    }
    EXPECT_GT(pieces.size(), afterSecond);
}

namespace {
// Renderers that draw among the given cell's static scenery and the merger's chunks.
int DrawingRenderers(const Cell& cell, KorVane::Combat::Fragments::CombinedMeshChunksManager& manager) {
    std::vector<Engine::MeshRenderer*> renderers;
    cell.Owner().GetComponentsInChildren(renderers);
    int count = 0;
    for (const Engine::MeshRenderer* r : renderers)
        count += r->Enabled() && r->Owner().IsStatic() &&
                 r->Owner().Layer() == KorVane::Helpers::Constants::STATIC_ENVIRONMENT_LAYER;
    for (const auto& chunk : manager.CombinedMeshChunks()) count += chunk && chunk->OwnMeshRenderer()->Enabled();
    return count;
}
}  // namespace

// Scenery handed over without merging waits for fragments that may never come; a cell left
// behind merges its own.
TEST_F(Generation, ACellLeftBehindDrawsItsSceneryFromAFewMergedChunks) {
    Generate(2);
    for (int f = 0; f < 120; ++f) Engine::World::Current().Step(1.0f / 60);
    auto* manager = KorVane::Combat::Fragments::CombinedMeshChunksManager::Instance();
    Cell& first = *Generator().Cells().front();
    const size_t pendingBefore = PendingPieces(*manager).size();
    const int before = DrawingRenderers(first, *manager);
    ASSERT_GT(before, 20);

    first.BeginGameplay();
    first.DeactivateCell();
    while (manager->CombineQueueCount() > 0) manager->ProcessCombineQueue();
    Engine::World::Current().Step(1.0f / 60);

    const int after = DrawingRenderers(first, *manager);
    // Pieces alone in their grid cell stay as they are: merging one saves nothing.
    EXPECT_LE(after, before / 2) << "before " << before;
    EXPECT_FALSE(manager->CombinedMeshChunks().empty());
    // The other cells' scenery still waits: they are still to be played.
    const size_t pendingAfter = PendingPieces(*manager).size();
    EXPECT_GT(pendingAfter, 0u);
    EXPECT_LT(pendingAfter, pendingBefore);
    for (Engine::SceneObject* piece : PendingPieces(*manager)) EXPECT_FALSE(piece->Node().IsChildOf(first.Node()));
}
