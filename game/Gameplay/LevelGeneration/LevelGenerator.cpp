/*
 * Grows a level from its configured cells and readies it for play. GenerateLevel drives the run:
 * it clears old cells, picks the template list, draws the hour, grows cells through CreateCell,
 * bakes navigation and hands static scenery to the mesh merger. A growing cell receives this
 * generator, whose random chunk methods share one candidate list, so a refill ends the draw before
 * it. Order matters: the seed is set just before a cell grows, and the navigation box is measured
 * once the cells stand at their final yaw.
 */
#include "game/Gameplay/LevelGeneration/LevelGenerator.h"

#include <chrono>
#include <cstdint>

#include "engine/content/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "framework/Combat/Fragments/CombinedMeshChunksManager.h"
#include "framework/Gameplay/DayTime.h"
#include "game/Gameplay/Level/ILevelDirector.h"
#include "game/Gameplay/LevelGeneration/Cell.h"
#include "game/Gameplay/LevelGeneration/Randomness/SplineInstantiator.h"
#include "game/Gameplay/LevelGeneration/TemplateLibrary.h"

namespace Brakmor::LevelGeneration {

const Engine::Quaternion LevelGenerator::ROTATION_IDENTITY = Engine::Quaternion::Identity();
const Engine::Quaternion LevelGenerator::ROTATION_Y90 = Engine::Quaternion::AngleAxis(90, Engine::Vector3::Up());

BRAKMOR_REFLECT(LevelGenerator) {
    type.Field("RandomIsLevelBased", &LevelGenerator::RandomIsLevelBased);
    type.Field("CellTemplate", &LevelGenerator::CellTemplate);
    type.Field("CellConfig", &LevelGenerator::CellConfigs);
    type.Field("ChunkTemplates", &LevelGenerator::ChunkTemplates);
    type.Field("SplineInstantiator", &LevelGenerator::SplineInstantiators);
    type.Field("NavigationMeshSurface", &LevelGenerator::NavigationMeshSurface);
    type.Field("UpdateNavMeshSize", &LevelGenerator::UpdateNavMeshSize);
    type.Field("TimeOfDayProbabilityCurve", &LevelGenerator::TimeOfDayProbabilityCurve);
}

void LevelGenerator::OnCreate() { ownChunkTemplates_ = ChunkTemplate::FromList(ChunkTemplates); }

std::vector<ChunkTemplate>& LevelGenerator::ActiveChunkTemplates() {
    if (activeChunkTemplates_) return *activeChunkTemplates_;
    // Templates given after creation (code rather than content) are read on first use.
    if (ownChunkTemplates_.empty() && !ChunkTemplates.empty())
        ownChunkTemplates_ = ChunkTemplate::FromList(ChunkTemplates);
    return ownChunkTemplates_;
}

// The director's number wins over the one passed to GenerateLevel, while the cell seeds use the
// passed one; template limits and seeds agree only when both numbers do.
int LevelGenerator::CurrentLevelNumber() const {
    if (const ILevelDirector* director = ILevelDirector::Current()) return director->LevelNumber();
    return levelNumber_;
}

void LevelGenerator::GenerateLevel(int levelNumber) {
    levelNumber_ = levelNumber;
    if (!cells_.empty()) Clear();

    // Dropped first, so that without a library the generator falls back to its own templates
    // instead of an old pointer.
    activeChunkTemplates_ = nullptr;
    if (TemplateLibrary* library = TemplateLibrary::Instance()) {
        library->Initialize(levelNumber);
        activeChunkTemplates_ = &library->ChunkTemplateList();
    }

    for (const auto& ref : SplineInstantiators)
        if (SplineInstantiator* splines = ref.Get()) splines->UpdateInstances(levelNumber, false);

    // Levels up to 3 get an hour spread evenly from 7 to 17; later ones read the curve at a random
    // point. The cell seeds are set afterwards and do not decide the hour.
    lastTimeOfDay_ = levelNumber <= 3 ? Engine::Random::Range(7.0f, 17.0f)
                                      : TimeOfDayProbabilityCurve.Evaluate(Engine::Random::Value());
    ILevelDirector* director = ILevelDirector::Current();
    if (director)
        if (KorVane::Gameplay::DayTime* time = director->LevelDayTime()) time->SetTimeOfDay(lastTimeOfDay_);

    // With level-based seeds, level 7 gives cells 0, 1 and 2 the seeds 7, 100007 and 200007, so
    // the number of draws one cell uses does not shift the next cell's sequence.
    for (size_t i = 0; i < CellConfigs.size(); ++i) {
        // Wrapping arithmetic: the same seeds as plain int for every real level, no overflow for any.
        Engine::Random::InitState(
            RandomIsLevelBased ? static_cast<int>(static_cast<std::uint32_t>(levelNumber) +
                                                  std::uint32_t{CELL_SEED_STRIDE} * static_cast<std::uint32_t>(i))
                               : Engine::Random::ClockSeed());
        const Engine::Bounds b = CellConfigs[i].GetBounds();
        const float maximum = CellConfigs[i].MaximumRotation;
        // The first draw after the seed: a draw added before it would change the yaw and the cell
        // grown from the same seed.
        const float yaw = Engine::Random::Range(-maximum, maximum);
        CreateCell({b.center.x, b.center.y - b.extents.y, b.center.z},
                   Engine::Quaternion::AngleAxis(yaw, Engine::Vector3::Up()), CellConfigs[i]);
        if (i + 1 < CellConfigs.size()) ResetChunkCountForNextCell();
    }

    const Engine::Bounds levelBounds = GetNavigationBounds(NAV_MESH_SAFETY_EXTENTS);
    if (Engine::NavigationSurface* surface = NavigationMeshSurface.Get()) {
        if (UpdateNavMeshSize) {
            surface->SetSize(levelBounds.extents * 2.0f);
            // The surface's centre is relative to its node.
            surface->SetCentre(levelBounds.center - surface->Node().Position());
        }
        // Baked after CreateCell has moved and turned the cells; an earlier bake would describe
        // places the chunks have since left.
        surface->Bake();
    }

    // Back to a clock seed, so that draws after generation do not repeat with the level number.
    Engine::Random::InitState(Engine::Random::ClockSeed());
    FitCombinedMeshGrid(levelBounds);
    AddStaticObjectsToCombinedMeshChunksManagerAsync();
}

// The merger's default box is smaller than a level of five cells; pieces outside its grid
// would be refused and never merged. Rebuilt only when the level's box differs.
void LevelGenerator::FitCombinedMeshGrid(const Engine::Bounds& levelBounds) {
    if (cells_.empty()) return;
    auto* merger = KorVane::Combat::Fragments::CombinedMeshChunksManager::Instance();
    if (merger && !(merger->WorldBounds() == levelBounds)) merger->SetWorldBounds(levelBounds);
}

void LevelGenerator::Clear() {
    for (const auto& ref : cells_) {
        Cell* cell = ref.Get();
        if (!cell) continue;
        // A hand-over task may still hold this cell between its waits; the mark makes it pass the
        // cell over.
        cell->MarkRemoved();
        // Inactive at once, so a bake in the same frame does not see the old scenery.
        cell->Owner().SetActive(false);
        Engine::World::Current().Destroy(cell->Owner());
    }
    cells_.clear();
}

// Returns null, with an error logged, when the template is missing or has no Cell; GenerateLevel
// then goes on to the next cell.
Cell* LevelGenerator::CreateCell(Engine::Vector3 position, Engine::Quaternion rotation, CellConfig& config) {
    if (!CellTemplate.target) {
        Engine::Log::Error("LevelGenerator '" + Owner().Name() + "' has no CellTemplate");
        return nullptr;
    }
    Engine::SceneObject* object = Engine::Templates::Instantiate(*CellTemplate.target, &Node());
    Cell* cell = object ? object->GetComponent<Cell>() : nullptr;
    if (!cell) {
        Engine::Log::Error("the cell template '" + CellTemplate.name + "' has no Cell on its root");
        if (object) Engine::World::Current().DestroyImmediate(*object);
        return nullptr;
    }
    // Set before the cell grows, because LevelDressing asks the director for the current cell and
    // its detail level.
    if (ILevelDirector* director = ILevelDirector::Current()) director->SetCurrentCell(cell);
    cells_.emplace_back(cell);
    cell->GenerateCell(*this, config);

    // Move the cell to its pivot while its chunks keep their places in the level; the
    // fragment storage stays at the pivot wherever the template put it among the children.
    Engine::SceneNode& node = cell->Node();
    node.SetLocalPosition(position);
    const Engine::SceneObject* storage = cell->FragmentsStorageObject();
    for (int c = 0; c < node.ChildCount(); ++c) {
        Engine::SceneNode& child = *node.Child(c);
        if (&child.Owner() == storage) continue;
        // With the pivot at x 100, a chunk grown at x 120 gets local x 20 and so still stands at
        // 120.
        child.SetLocalPosition(child.LocalPosition() - position);
    }
    // The yaw swings the chunks about the pivot, possibly out of the configured area, which is why
    // GetNavigationBounds measures them again.
    node.SetLocalRotation(rotation);
    return cell;
}

void LevelGenerator::ResetChunkCountForNextCell() {
    for (ChunkTemplate& t : ActiveChunkTemplates()) t.Settings().ResetCountInCell();
}

Engine::Bounds LevelGenerator::GetCellBounds(int index) {
    return CellConfigs.at(static_cast<size_t>(index)).GetBounds();
}

Engine::Bounds LevelGenerator::GetBounds(float safetyExtents) {
    if (CellConfigs.empty()) return {};
    Engine::Bounds b = GetCellBounds(0);
    for (int i = 1; i < static_cast<int>(CellConfigs.size()); ++i) b.Encapsulate(GetCellBounds(i));
    // Extents are half sizes: a margin of 10 makes the box 20 wider on x and on z. The height
    // stays as configured.
    b.extents.x += safetyExtents;
    b.extents.z += safetyExtents;
    return b;
}

Engine::Bounds LevelGenerator::GetNavigationBounds(float safetyExtents) {
    Engine::Bounds b = GetBounds(safetyExtents);
    if (CellConfigs.empty()) return b;
    for (const auto& cellRef : cells_) {
        const Cell* cell = cellRef.Get();
        if (!cell) continue;
        for (const auto& chunkRef : cell->Chunks()) {
            const Chunk* chunk = chunkRef.Get();
            if (!chunk) continue;
            Engine::Bounds box = chunk->GetBounds();
            box.extents.x += safetyExtents;
            box.extents.z += safetyExtents;
            b.Encapsulate(box);
        }
    }
    return b;
}

void LevelGenerator::AddStaticObjectsToCombinedMeshChunksManagerAsync() {
    // Launched on this object: runs now until its first wait, then one chunk per frame.
    Engine::Launch(HandOverStaticObjects(cells_), Owner());
}

// Takes the list by value: the coroutine keeps its own copy across waits, so Clear can empty
// cells_ without disturbing the loop.
Engine::Task<> LevelGenerator::HandOverStaticObjects(std::vector<Engine::Ref<Cell>> cells) {
    for (const auto& ref : cells) {
        Cell* cell = ref.Get();
        if (!cell || cell->Removed()) continue;
        co_await cell->AddStaticObjectsToCombinedMeshChunksManagerAsync();
    }
}

// Keeps pointers into the active list, so they hold only until that list is resized or replaced. A
// theme of None shares no bit and never matches; City with Desert is 5, which has no bit in common
// with Village, 2.
void LevelGenerator::FillCandidates(ChunkAreaTheme allowedThemes) {
    tempChunkTemplates_.clear();
    const int level = CurrentLevelNumber();
    for (ChunkTemplate& t : ActiveChunkTemplates())
        if (t.Settings().CanInstantiate(level) && SharesTheme(t.Settings().Theme, allowedThemes))
            tempChunkTemplates_.push_back(&t);
}

// Draws until a template is strictly smaller than the area on all three axes, erasing each misfit;
// null when none fits.
ChunkTemplate* LevelGenerator::GetVeryFirstRandomChunk(const ChunkArea& area) {
    FillCandidates(area.AllowedThemes);
    const Engine::Vector3 a = area.Bounds.extents;
    while (!tempChunkTemplates_.empty()) {
        const int index = Engine::Random::Range(0, static_cast<int>(tempChunkTemplates_.size()));
        ChunkTemplate* t = tempChunkTemplates_[static_cast<size_t>(index)];
        const Engine::Vector3 e = t->Settings().BoundsSimplified().extents;
        if (e.x < a.x && e.z < a.z && e.y < a.y) return t;
        // Extents of 12 by 4 miss an area of 5 by 15 but fit it turned, as 4 by 12. The result
        // does not tell the caller which way it fitted.
        const Engine::Vector3 r = t->Settings().BoundsSimplifiedY90Rot().extents;
        if (t->Settings().RotationRule == RotationRule::MultipleOf90 && r.x < a.x && r.z < a.z && r.y < a.y) return t;
        tempChunkTemplates_.erase(tempChunkTemplates_.begin() + index);
    }
    return nullptr;
}

ChunkTemplate* LevelGenerator::GetFirstRandomChunk(ChunkAreaTheme allowedThemes) {
    FillCandidates(allowedThemes);
    return GetNextRandomChunk();
}

// Each call takes one template out of the candidates, so none repeats until the next fill; null
// means they have run out.
ChunkTemplate* LevelGenerator::GetNextRandomChunk() {
    if (tempChunkTemplates_.empty()) return nullptr;
    const int index = Engine::Random::Range(0, static_cast<int>(tempChunkTemplates_.size()));
    ChunkTemplate* t = tempChunkTemplates_[static_cast<size_t>(index)];
    tempChunkTemplates_.erase(tempChunkTemplates_.begin() + index);
    return t;
}

}  // namespace Brakmor::LevelGeneration
