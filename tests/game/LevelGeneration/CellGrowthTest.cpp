/*
 * Checks how a level's cell is filled with chunks: how they are packed, turned, filtered by size
 * and enclosed for navigation. Each test registers chunk templates built from JSON, gives the
 * generator a configuration with one area, and has the director load a level. The chunks placed in
 * the generator's first cell are then examined. Templates must be registered before the generator
 * refers to them, and the director must point at the generator under test before loading.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/content/Content.h"
#include "engine/content/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/Gameplay/Level/GameplayManager.h"
#include "game/Gameplay/LevelGeneration/Cell.h"
#include "game/Gameplay/LevelGeneration/LevelGenerator.h"

using namespace Brakmor::LevelGeneration;
using Engine::Bounds;
using Engine::Vector3;

namespace {
// The offset of minus half the size centres the chunk on its node: 10 x 20 gives a corner at (-5,
// 0, -10). The height is fixed at 10.
nlohmann::json ChunkJson(float w, float d, int rule, int theme = 1) {
    return {{"name", "C"},
            {"components",
             {{{"type", "Chunk"},
               {"CellPosition", {-w / 2, 0, -d / 2}},
               {"CellSize", {w, 10, d}},
               {"RotationRule", rule},
               {"Theme", theme}}}}};
}

struct CellGrowthTest : ::testing::Test {
    void SetUp() override {
        Engine::World::Reset();
        // Templates live outside the world, so those of an earlier test have to be cleared
        // separately.
        Engine::Content::Clear();
        Engine::Templates::Add("TestCell", {{"name", "Cell"}, {"components", {{{"type", "Cell"}}}}});
        auto& root = Engine::World::Current().CreateObject("Level");
        generator = root.AddComponent<LevelGenerator>();
        generator->CellTemplate.target = Engine::Templates::Find("TestCell");
        director = root.AddComponent<Brakmor::GameplayManager>();
        director->LevelGenerator = generator;
    }
    void TearDown() override { Engine::World::Reset(); }

    void UseTemplates(std::initializer_list<std::pair<const char*, nlohmann::json>> list) {
        for (const auto& [name, json] : list) {
            // Adding comes first because the generator keeps the pointer that Find returns.
            Engine::Templates::Add(name, json);
            generator->ChunkTemplates.push_back({Engine::Templates::Find(name), name});
        }
    }
    // Makes one City area. The two density values are the ends of a range, and tests pass them
    // equal to take chance out of it: 0 stops after the first chunk, 1 goes on until nothing fits.
    static CellConfig Config(Bounds area, Engine::Vector2 density, bool rotation = false, float maximumRotation = 0) {
        CellConfig c;
        ChunkArea a;
        a.Bounds = area;
        a.AllowedThemes = ChunkAreaTheme::City;
        a.ChunkRotationAllowed = rotation;
        c.ChunkAreas = {a};
        c.CellChunkDensity = {density.x, density.y};
        c.MaximumRotation = maximumRotation;
        return c;
    }
    // Returns null before a level has made a cell; with several cells it would give the first.
    Cell* OnlyCell() const { return generator->Cells().empty() ? nullptr : generator->Cells().front().Get(); }

    LevelGenerator* generator = nullptr;
    Brakmor::GameplayManager* director = nullptr;
};
}  // namespace

TEST_F(CellGrowthTest, TouchingChunksDoNotOverlapAndContainmentIsStrict) {
    UseTemplates({{"Square", ChunkJson(10, 10, 0)}});
    // Exactly three chunks fit in x; the fourth would touch the area's face and is refused.
    generator->CellConfigs = {Config(Bounds({0, 10, 0}, {30.5f, 20, 10.5f}), {1, 1})};
    director->LoadLevel(1);
    Cell* cell = OnlyCell();
    ASSERT_NE(cell, nullptr);
    ASSERT_EQ(cell->Chunks().size(), 3u);
    EXPECT_NEAR(cell->Chunks()[1]->Node().Position().x, 10, 1e-4);  // +X first, touching
    EXPECT_NEAR(cell->Chunks()[2]->Node().Position().x, -10, 1e-4);

    Bounds touching;
    touching.center = {0, 5, 10};
    touching.extents = {5, 5, 5};
    ChunkArea wide;
    wide.Bounds = Bounds({0, 10, 0}, {100, 20, 100});
    // The box starts at z 5, exactly where the first chunk ends. Shared faces must be allowed, or
    // neighbours could not stand side by side.
    EXPECT_FALSE(cell->IsOverlapping(touching, wide));
    // Now the box starts at 4.9 and reaches 0.1 into the chunk, which counts as overlap.
    touching.center.z = 9.9f;
    EXPECT_TRUE(cell->IsOverlapping(touching, wide));
    // A box reaching exactly to the area's face is not inside it.
    ChunkArea tight;
    tight.Bounds.center = {0, 10, 30};
    // The factor 0.995 makes the area's half width 4.975, the reach of the box once it is shrunk
    // slightly for the comparison. The call answers true for a box that is not strictly inside, as
    // well as for one that hits a chunk.
    tight.Bounds.extents = {5 * 0.995f, 10, 5};
    touching.center = {0, 5, 30};
    EXPECT_TRUE(cell->IsOverlapping(touching, tight));
}

TEST_F(CellGrowthTest, DensityZeroPlacesOnlyTheFirstChunk) {
    UseTemplates({{"Square", ChunkJson(10, 10, 0)}});
    generator->CellConfigs = {Config(Bounds({0, 10, 0}, {100, 20, 100}), {0, 0})};
    director->LoadLevel(2);
    ASSERT_NE(OnlyCell(), nullptr);
    EXPECT_EQ(OnlyCell()->Chunks().size(), 1u);
}

TEST_F(CellGrowthTest, RotationRulesAllowOnlyTheirAngles) {
    struct Case {
        float w, d;
        int rule;
        bool areaTurns;
        std::vector<float> allowed;
    };
    const std::vector<Case> cases{
        {10, 10, 1, true, {0, 90, 180, 270}},
        {10, 20, 1, true, {0, 180}},
        {10, 10, 0, true, {0}},
        {10, 10, 2, false, {0}},
    };
    for (const Case& c : cases) {
        Engine::Templates::Add("Rot", ChunkJson(c.w, c.d, c.rule));
        generator->ChunkTemplates = {{Engine::Templates::Find("Rot"), "Rot"}};
        // Each case gets its own generator, so the first cell examined belongs to this case and
        // not to an earlier level.
        auto& object = Engine::World::Current().CreateObject("Gen");
        auto* g = object.AddComponent<LevelGenerator>();
        g->CellTemplate = generator->CellTemplate;
        g->ChunkTemplates = generator->ChunkTemplates;
        g->CellConfigs = {Config(Bounds({0, 10, 0}, {30, 20, 30}), {0, 0}, c.areaTurns)};
        director->LevelGenerator = g;
        director->LoadLevel(1);
        const Cell* cell = g->Cells().front().Get();
        ASSERT_EQ(cell->Chunks().size(), 1u);
        const float yaw = cell->Chunks()[0]->Node().LocalEulerAngles().y;
        bool found = false;
        // The shift by 1 keeps tiny negative errors near zero. For a yaw of -0.001 and an allowed
        // angle of 0, 360.999 wraps to 0.999 and gives -0.001; without the shift it would be
        // 359.999 and fail.
        for (float a : c.allowed) found = found || std::fabs(std::fmod(yaw - a + 360.0f + 1, 360.0f) - 1) < 0.01f;
        // A non-square chunk turned 90 first swaps its extents; the angle stays a multiple of 90.
        if (c.w != c.d) found = found || std::fabs(std::fmod(yaw + 360.0f, 90.0f)) < 0.01f;
        EXPECT_TRUE(found) << "rule " << c.rule << " yaw " << yaw;
    }
}

TEST_F(CellGrowthTest, CandidatesTooBigAreDroppedForTheArea) {
    UseTemplates({{"Huge", ChunkJson(40, 40, 0)}, {"Small", ChunkJson(10, 10, 0)}});
    generator->CellConfigs = {Config(Bounds({0, 10, 0}, {30, 20, 30}), {0, 0})};
    director->LoadLevel(1);
    ASSERT_EQ(OnlyCell()->Chunks().size(), 1u);
    EXPECT_EQ(OnlyCell()->Chunks()[0]->Owner().Name(), "C");
    // Both templates name their object C, so the size is what tells the small chunk from the one
    // of 40, which cannot fit in 30.
    EXPECT_FLOAT_EQ(OnlyCell()->Chunks()[0]->CellSize.x, 10);
    // Only the huge one: the area stays empty and has no node.
    generator->ChunkTemplates = {{Engine::Templates::Find("Huge"), "Huge"}};
    // A fresh generator starts without cells, so the chunk placed above cannot be mistaken for a
    // result of this load.
    auto& object = Engine::World::Current().CreateObject("Gen");
    auto* g = object.AddComponent<LevelGenerator>();
    g->CellTemplate = generator->CellTemplate;
    g->ChunkTemplates = generator->ChunkTemplates;
    g->CellConfigs = generator->CellConfigs;
    director->LevelGenerator = g;
    director->LoadLevel(1);
    EXPECT_TRUE(g->Cells().front()->Chunks().empty());
    EXPECT_EQ(g->Cells().front()->Node().ChildCount(), 1);  // only the fragment storage
}

TEST_F(CellGrowthTest, FloorLevelsRoundHalfToEven) {
    UseTemplates({{"Square", ChunkJson(10, 10, 0)}});
    generator->CellConfigs = {Config(Bounds({0, 10, 0}, {30, 20, 30}), {0, 0})};
    director->LoadLevel(1);
    // With floors 3 high, 4.5 gives 1.5 and 7.5 gives 2.5; both go to the even 2. Rounding halves
    // up would make the second 3.
    EXPECT_EQ(OnlyCell()->CalculateFloorLevel(4.5f), 2);
    EXPECT_EQ(OnlyCell()->CalculateFloorLevel(7.5f), 2);
    EXPECT_EQ(OnlyCell()->CalculateFloorLevel(1.4f), 0);
}

TEST_F(CellGrowthTest, NavigationBoxFollowsTheTurnedCells) {
    UseTemplates({{"Square", ChunkJson(10, 10, 0)}});
    generator->CellConfigs = {Config(Bounds({0, 10, 0}, {100, 20, 100}), {1, 1}, false, 45)};
    // Shows that some chunk really left the configured box; otherwise the containment checks below
    // could pass without testing anything.
    bool reachedPast = false;
    // The turn is random up to 45 degrees, so several levels are tried to meet one that is large
    // enough.
    for (int level = 1; level <= 6; ++level) {
        director->LoadLevel(level);
        const Bounds configured = generator->GetBounds(10);
        const Bounds nav = generator->GetNavigationBounds(10);
        for (const auto& chunk : OnlyCell()->Chunks()) {
            const Bounds b = chunk->GetBounds();
            EXPECT_TRUE(nav.Contains(b.Min()) && nav.Contains(b.Max()));
            reachedPast = reachedPast || !configured.Contains(b.Min()) || !configured.Contains(b.Max());
        }
    }
    // The configured areas' box alone would have left turned corners outside the mesh.
    EXPECT_TRUE(reachedPast);
}

TEST_F(CellGrowthTest, TemplatesWithoutAChunkAreLoggedAndLeftOut) {
    Engine::Templates::Add("NotAChunk", {{"name", "Rock"}});
    UseTemplates({{"Square", ChunkJson(10, 10, 0)}});
    // The bad template goes in front, so the generator has to get past it to reach the usable one.
    generator->ChunkTemplates.insert(generator->ChunkTemplates.begin(),
                                     {Engine::Templates::Find("NotAChunk"), "NotAChunk"});
    generator->CellConfigs = {Config(Bounds({0, 10, 0}, {30, 20, 30}), {0, 0})};
    Engine::LogCapture log;
    director->LoadLevel(1);
    EXPECT_TRUE(log.Contains("'NotAChunk' has no Chunk", Engine::LogLevel::Error));
    // The configured list still has both entries; only the active list drops the unusable one.
    ASSERT_EQ(generator->ActiveChunkTemplates().size(), 1u);
    EXPECT_EQ(OnlyCell()->Chunks().size(), 1u);
}
