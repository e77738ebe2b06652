/*
 * Grows a cell out of chunk templates, measures it and hands its static scenery on for merging.
 * GenerateCell puts a first chunk into each area and CreateSuccessorChunks spreads from there,
 * side by side. TryPlace works out where a neighbour would lie, IsOverlapping accepts or refuses
 * the box, and CreateChunk makes the object and adds it to chunks_, the list that later overlap
 * tests read. The generator pointer and the current area are working state for this growth.
 */
#include "game/Gameplay/LevelGeneration/Cell.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "framework/Combat/Fragments/CombinedMeshChunksManager.h"
#include "framework/Combat/Fragments/FragmentsStorage.h"
#include "framework/Helpers/Constants.h"
#include "framework/Helpers/Extensions/BoundsExtensions.h"
#include "game/Gameplay/LevelGeneration/ChunkTemplate.h"
#include "game/Gameplay/LevelGeneration/LevelGenerator.h"

namespace Brakmor::LevelGeneration {

// The name must stay equal to the string that CellCompleted passes to Schedule.
BRAKMOR_REFLECT(Cell) { type.Method("DeactivateFragmentsStorage", &Cell::DeactivateFragmentsStorage); }

namespace {
// The values index the flags and placed arrays in CreateSuccessorChunks, so their order must match
// its four bool parameters.
enum Direction { PosZ = 0, PosX = 1, NegZ = 2, NegX = 3 };
}

void Cell::OnCreate() {
    Engine::SceneObject& storage = Engine::World::Current().CreateObject(FRAGMENTS_STORAGE_NAME, &Node());
    storage.Node().SetLocalPosition({});
    storage.Node().SetLocalRotation(Engine::Quaternion::Identity());
    storage.AddComponent<KorVane::Combat::Fragments::FragmentsStorage>();
    fragmentsStorage_ = &storage;
}

void Cell::GenerateCell(LevelGenerator& generator, CellConfig& config) {
    levelGenerator_ = &generator;
    // GetBounds fills the configuration's cache, so it runs before the copy below and the copy
    // carries the computed box.
    cellBounds_ = config.GetBounds();
    cellDensity_ = Engine::Random::Range(config.CellChunkDensity.x, config.CellChunkDensity.y);
    cellConfig_ = config;

    for (size_t a = 0; a < config.ChunkAreas.size(); ++a) {
        const ChunkArea& area = config.ChunkAreas[a];
        // CreateChunk reads the rotation permission from this member, so it must be set before the
        // area's first chunk.
        currentChunkArea_ = area;
        ChunkTemplate* first = generator.GetVeryFirstRandomChunk(area);
        // With no fitting template the area stays empty and gets no node.
        if (!first) continue;
        Engine::SceneObject& areaObject =
            Engine::World::Current().CreateObject("ChunkArea " + std::to_string(a), &Node());
        Engine::SceneNode& areaNode = areaObject.Node();
        areaNode.SetLocalRotation(Engine::Quaternion::Identity());
        // The middle of the area's floor: a box with centre height 5 and half height 5 gives
        // height 0.
        const Engine::Vector3 p0{area.Bounds.center.x, area.Bounds.center.y - area.Bounds.extents.y,
                                 area.Bounds.center.z};
        areaNode.SetLocalPosition(p0);

        bool rotate90 = false;
        if (area.ChunkRotationAllowed && first->Settings().RotationRule == RotationRule::MultipleOf90)
            rotate90 = Engine::Random::Range(0, 2) == 0;
        if (Chunk* chunk = CreateChunk(*first, p0, areaNode, rotate90))
            CreateSuccessorChunks(*chunk, area, areaNode, true, true, true, true, 0);
        // The turn comes last because growth compares axis-aligned boxes and subtracts only the
        // node's position. Turning the node now carries all its chunks along.
        if (area.Rotation != 0)
            areaNode.SetLocalRotation(Engine::Quaternion::AngleAxis(area.Rotation, Engine::Vector3::Up()));
    }
    // The generator is borrowed for the growth only; with null here CreateSuccessorChunks returns
    // at once.
    levelGenerator_ = nullptr;

    bool first = true;
    for (const auto& ref : chunks_) {
        const Chunk* chunk = ref.Get();
        if (!chunk) continue;
        // The first chunk replaces the configured box, so the result fits what was really placed.
        // If no chunk was placed, the configured box stays.
        if (first) cellBounds_ = chunk->GetBounds();
        first = false;
        cellBounds_.Encapsulate(chunk->GetBounds());
    }
}

Chunk* Cell::CreateChunk(ChunkTemplate& chunkTemplate, Engine::Vector3 point, Engine::SceneNode& areaNode,
                         bool rotate90) {
    Engine::SceneObject* object = Engine::Templates::Instantiate(chunkTemplate.Source(), &areaNode);
    if (!object) return nullptr;
    Chunk* chunk = object->GetComponent<Chunk>();
    if (!chunk) {
        Engine::Log::Error("chunk template '" + chunkTemplate.Name() + "' made an object without a Chunk");
        // Removed at once, so a template without a Chunk leaves nothing behind under the area
        // node.
        Engine::World::Current().DestroyImmediate(*object);
        return nullptr;
    }
    // The point is made relative to the area node by subtraction alone, which holds only while
    // that node is not yet turned.
    chunk->Initialize(point - areaNode.Position(), rotate90, currentChunkArea_.ChunkRotationAllowed);
    // From here on overlap tests see the chunk, so it must be initialized first.
    chunks_.emplace_back(chunk);
    chunkTemplate.Settings().WasInstantiated();
    return chunk;
}

// Lays the template's box flush against one side of the previous box. For PosX, a previous box
// centred at 0 with half width 5 and a centred template of half width 3 give a centre of 8, so the
// new box spans 5 to 11. An off-centre template shifts the result by its own centre.
bool Cell::TryPlace(ChunkTemplate& t, int direction, bool rotated, const Engine::Bounds& p, Engine::SceneNode& areaNode,
                    const ChunkArea& area, Chunk*& placed) {
    const Engine::Bounds tb = t.Settings().GetBoundsSimplified(rotated);
    Engine::Bounds candidate;
    candidate.extents = tb.extents;
    switch (direction) {
        case PosZ:
            candidate.center = {p.center.x + tb.center.x, tb.center.y,
                                p.center.z + p.extents.z + tb.center.z + tb.extents.z};
            break;
        case PosX:
            candidate.center = {p.center.x + p.extents.x + tb.center.x + tb.extents.x, tb.center.y,
                                p.center.z + tb.center.z};
            break;
        case NegZ:
            candidate.center = {p.center.x + tb.center.x, tb.center.y,
                                p.center.z - p.extents.z + tb.center.z - tb.extents.z};
            break;
        default:
            candidate.center = {p.center.x - p.extents.x + tb.center.x - tb.extents.x, tb.center.y,
                                p.center.z + tb.center.z};
            break;
    }
    // Tested before anything is instantiated, so a refused position costs no object.
    if (IsOverlapping(candidate, area)) return false;
    placed = CreateChunk(t, {candidate.center.x, 0, candidate.center.z}, areaNode, rotated);
    // A failed instantiation counts as not placed, and the caller moves on to another orientation
    // or template.
    return placed != nullptr;
}

// Fills the open sides of one chunk first and only then recurses into the new ones, so the direct
// neighbours get their space before any branch grows. Growth ends where the density roll fails or
// no tried template fits into the area.
void Cell::CreateSuccessorChunks(const Chunk& previous, const ChunkArea& area, Engine::SceneNode& areaNode, bool posZ,
                                 bool posX, bool negZ, bool negX, int depth) {
    if (!levelGenerator_) return;
    const Engine::Bounds p = previous.BoundsSimplified();
    const bool flags[4] = {posZ, posX, negZ, negX};
    Engine::Ref<Chunk> placed[4];
    const bool turnable = area.ChunkRotationAllowed;
    for (int d = 0; d < 4; ++d) {
        if (!flags[d]) continue;
        // One roll per side: a higher density leaves fewer sides empty.
        if (!(Engine::Random::Value() <= cellDensity_)) continue;
        int n = MAX_TEMPLATE_PLACEMENT_ITERATIONS_PER_DIRECTION;
        // GetNextRandomChunk takes no themes and so continues the selection begun here. The
        // recursion starts after this loop and cannot break into it.
        ChunkTemplate* t = levelGenerator_->GetFirstRandomChunk(area.AllowedThemes);
        while (t) {
            Chunk* chunk = nullptr;
            // The unturned box goes first; the turned one needs the permission of both the area
            // and the template.
            if (TryPlace(*t, d, false, p, areaNode, area, chunk) ||
                (turnable && t->Settings().RotationRule == RotationRule::MultipleOf90 &&
                 TryPlace(*t, d, true, p, areaNode, area, chunk))) {
                placed[d] = chunk;
                break;
            }
            // Counting down from 3 allows three templates per side, each in up to two
            // orientations.
            if (n <= 1) break;
            --n;
            t = levelGenerator_->GetNextRandomChunk();
        }
    }
    // Depth first, never growing back towards the chunk it came from.
    if (Chunk* c = placed[PosZ].Get()) CreateSuccessorChunks(*c, area, areaNode, true, true, false, true, depth + 1);
    if (Chunk* c = placed[PosX].Get()) CreateSuccessorChunks(*c, area, areaNode, true, true, true, false, depth + 1);
    if (Chunk* c = placed[NegZ].Get()) CreateSuccessorChunks(*c, area, areaNode, false, true, true, true, depth + 1);
    if (Chunk* c = placed[NegX].Get()) CreateSuccessorChunks(*c, area, areaNode, true, false, true, true, depth + 1);
}

bool Cell::IsOverlapping(Engine::Bounds candidate, const ChunkArea& area) const {
    // Flush neighbours share a face, which could count as touching. Shrunk, a half width of 3
    // around 8 becomes 2.985, so the box begins at 5.015 and clears a neighbour that ends at 5.
    candidate.extents = candidate.extents * OVERLAP_SHRINK;
    for (const auto& ref : chunks_)
        if (const Chunk* chunk = ref.Get(); chunk && candidate.Intersects(chunk->BoundsSimplified())) return true;
    // A box that leaves the area is reported as overlapping too, so one answer covers both reasons
    // to refuse it.
    return !BoundsExtensions::Contains(area.Bounds, candidate);
}

// Extents are half sizes: a box of 40 by 20 gives at most 10, half its shorter side.
float Cell::GetRandomLengthInBounds() const {
    return Engine::Random::Value() * std::min(cellBounds_.extents.x, cellBounds_.extents.z);
}

// A point 4.4 above the cell gives 1.47 and so floor 1; 7.5 above gives 2.5, a tie, and so floor
// 2. Heights below the cell can give negative floors.
int Cell::CalculateFloorLevel(float y) const {
    return static_cast<int>(std::nearbyint((y - Node().Position().y) / AVERAGE_FLOOR_HEIGHT));
}

Engine::Task<> Cell::AddStaticObjectsToCombinedMeshChunksManagerAsync() {
    const Engine::Ref<Cell> self = this;
    // A snapshot: the cell's list may change while this runs over several frames.
    const std::vector<Engine::Ref<Chunk>> snapshot = chunks_;
    for (const auto& ref : snapshot) {
        // The cell may be destroyed between two frames, so the reference is tested before any
        // member is touched.
        if (!self || self->removed_) co_return;
        if (Chunk* chunk = ref.Get()) AddStaticObjectsByParentToCombinedMeshChunksManager(chunk->Node());
        co_await Engine::NextFrame();
    }
}

void Cell::AddStaticObjectsByParentToCombinedMeshChunksManager(Engine::SceneNode& node) {
    for (int i = 0; i < node.ChildCount(); ++i) {
        Engine::SceneNode& child = *node.Child(i);
        Engine::SceneObject& object = child.Owner();
        // An inactive object is skipped with everything below it, while an active one that does
        // not qualify is still searched for children that do.
        if (!object.ActiveSelf()) continue;
        if (object.IsStatic() && object.Layer() == KorVane::Helpers::Constants::STATIC_ENVIRONMENT_LAYER)
            if (auto* manager = KorVane::Combat::Fragments::CombinedMeshChunksManager::Instance())
                manager->AddFragmentNoCombine(object);
        if (child.ChildCount() > 0) AddStaticObjectsByParentToCombinedMeshChunksManager(child);
    }
}

}  // namespace Brakmor::LevelGeneration
