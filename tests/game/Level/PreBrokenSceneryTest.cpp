// Buildings, walls and the bigger props of the shipped chunks are pre-broken: an intact model
// over hidden pieces on the fragments layer, which shots break loose into the cell's storage.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/content/Templates.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/MeshRenderer.h"
#include "framework/Combat/Fragments/CombinedMeshChunk.h"
#include "framework/Combat/Fragments/CombinedMeshChunksManager.h"
#include "framework/Combat/Fragments/FragParent.h"
#include "framework/Combat/Fragments/FragmentActivator.h"
#include "framework/Combat/Fragments/FragmentProps.h"
#include "framework/Combat/Fragments/FragmentsStorage.h"
#include "framework/Combat/Fragments/KillZone.h"
#include "framework/Combat/Health/Health.h"
#include "framework/Gameplay/GameManager.h"
#include "framework/Helpers/Constants.h"
#include "framework/Helpers/PhysicsHelper.h"
#include "game/Gameplay/Level/GameplayManager.h"
#include "game/Gameplay/LevelGeneration/Cell.h"
#include "game/Gameplay/NPCs/CivilianStructure.h"
#include "game/Gameplay/NPCs/NPC.h"
#include "tests/framework/Helpers/TempDataFolder.h"
#include "tests/game/ShippedContent.h"

using namespace Brakmor;
using KorVane::Combat::Fragments::FragmentProps;
using KorVane::Combat::Fragments::FragParent;
using KorVane::Helpers::Constants;

namespace {

constexpr int GROUND_TRIGGER_LAYER = FragmentProps::GROUNDED_TRIGGER_LAYER;

// Adding 0.5 rounds to the nearest whole step, so a quotient just under 5 for 0.1 seconds still
// gives 5 steps. Twenty seconds make 1000 steps.
void Play(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) Engine::World::Current().Step(0.02f);
}

// Looks at direct children only and returns the first with that name, or null, so a nested part
// such as a building's Walls needs two calls.
Engine::SceneObject* Child(const Engine::SceneObject& parent, const std::string& name) {
    for (Engine::SceneNode* child : parent.Node().Children())
        if (child->Owner().Name() == name) return &child->Owner();
    return nullptr;
}

// Visits the parent before its children. The child list is copied after the visit, so a visitor
// may move objects to another parent without upsetting the loop, but it must not destroy siblings
// still to come.
void Walk(Engine::SceneObject& object, const std::function<void(Engine::SceneObject&)>& visit) {
    visit(object);
    for (Engine::SceneNode* child : std::vector<Engine::SceneNode*>(object.Node().Children()))
        Walk(child->Owner(), visit);
}

// Content is started and ended around each test, so pieces broken in one test are whole again in
// the next.
struct PreBrokenSceneryTest : ::testing::Test {
    void SetUp() override {
        Brakmor::Tests::StartShippedContent();
    }
    void TearDown() override { Brakmor::Tests::EndShippedContent(); }
};

// The pieces under one FragParent, as the template made them: hidden, standing still, with a
// collider of their own and a body mass that a box around them of their material could hold.
void ExpectPreBroken(Engine::SceneObject& parent) {
    SCOPED_TRACE(parent.Name());
    const auto* intact = parent.GetComponent<Engine::MeshRenderer>();
    // A failed ASSERT leaves only this helper; the calling test goes on with the next parent.
    ASSERT_NE(intact, nullptr) << "the intact model is the parent's own renderer";
    EXPECT_TRUE(intact->Enabled()) << "the intact model shows until the first hit";
    EXPECT_EQ(parent.GetComponent<Engine::Collider>(), nullptr) << "the pieces carry the colliders";
    EXPECT_FALSE(parent.IsStatic()) << "a merged intact model would stay drawn after breaking";
    ASSERT_GE(parent.Node().ChildCount(), 2);
    EXPECT_LE(parent.Node().ChildCount(), 64) << "a few dozen pieces, not hundreds";
    for (Engine::SceneNode* node : parent.Node().Children()) {
        Engine::SceneObject& piece = node->Owner();
        SCOPED_TRACE(piece.Name());
        EXPECT_EQ(piece.Layer(), Constants::FRAGMENTS_LAYER);
        // A prepared piece is static and has no body, so it costs no simulation; both facts are
        // reversed once it is shot loose.
        EXPECT_TRUE(piece.IsStatic());
        EXPECT_EQ(piece.GetComponent<Engine::RigidBody>(), nullptr);
        const auto* collider = piece.GetComponent<Engine::BoxCollider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_FALSE(collider->IsTrigger());
        const auto* renderer = piece.GetComponent<Engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_FALSE(renderer->Enabled()) << "hidden behind the intact model";
        const auto* props = piece.GetComponent<FragmentProps>();
        ASSERT_NE(props, nullptr);
        EXPECT_FALSE(props->Enabled()) << "prepared pieces wait until they are shot loose";
        // The world scale serves as the size of the box around the piece. A piece of 1 x 2 x 0.5
        // has a box volume of 1, so its mass may not exceed its material's density.
        const Engine::Vector3 size = piece.Node().LossyScale();
        const float boxMass =
            size.x * size.y * size.z * KorVane::Helpers::PhysicsHelper::GetDensity(props->MaterialType);
        EXPECT_GT(props->Mass, 0);
        // There is no tight lower limit because a piece may fill only part of its box; the extra
        // one percent absorbs rounding.
        EXPECT_LE(props->Mass, boxMass * 1.01f) << "mass from the piece's volume and its material's density";
    }
}

}  // namespace

TEST_F(PreBrokenSceneryTest, EveryBuildingWallAndBigPropOfTheShippedChunksIsPreBroken) {
    // A row adds named expectations for one chunk. Chunks without a row still go through the
    // general checks, so new content is covered before anyone lists it here.
    struct Expected {
        const char* chunk;
        std::vector<const char*> buildings;  // parents of a Walls and a Roof
        std::vector<const char*> civilian;
        std::vector<const char*> walls;  // pre-broken blocks among the chunk's children
    };
    const Expected table[] = {
        {"ChunkVillageHouse", {"House"}, {"House"}, {"FenceN", "FenceW"}},
        {"ChunkVillageBarn", {"Barn"}, {"Barn"}, {"Silo"}},
        {"ChunkDesertHouse", {"House", "Annex"}, {"House", "Annex"}, {"Wall"}},
        {"ChunkCityOffices", {"OfficeA", "OfficeB"}, {"OfficeA", "OfficeB"}, {}},
        {"ChunkCityTower", {"Tower"}, {"Tower"}, {}},
        {"ChunkAbandonedTower", {"Shell"}, {}, {}},
        {"ChunkAbandonedBlock", {}, {}, {"WallA", "WallB", "WallC"}},
        {"ChunkAbandonedYard", {}, {}, {"Fence", "Tank"}},
        {"ChunkMilitaryDepot", {"Tent0", "Tent1"}, {}, {"FenceS"}},
        {"ChunkMilitaryWall", {}, {}, {"Wall", "Gate"}},
    };
    // Capturing starts before the first chunk is made, so errors logged while any of them is built
    // or stepped are seen at the end.
    Engine::LogCapture log;
    const char* assets = std::getenv("BRAKMOR_ASSETS");
    ASSERT_NE(assets, nullptr);
    // The set sorts the names, which keeps the order of the run independent of the order the file
    // system lists them in.
    std::set<std::string> chunks;
    // The stem drops the last extension, and searching backwards from position 0 can match only at
    // the start, so this is a test for the prefix.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(assets) + "/templates"))
        if (const std::string name = entry.path().stem().string(); name.rfind("Chunk", 0) == 0) chunks.insert(name);
    ASSERT_FALSE(chunks.empty());
    for (const std::string& name : chunks) {
        SCOPED_TRACE(name);
        const Engine::Template* t = Engine::Templates::Find(name);
        ASSERT_NE(t, nullptr);
        Engine::SceneObject* chunk =
            Engine::Templates::Instantiate(*t, nullptr, {0, 0, 0}, Engine::Quaternion::Identity());
        ASSERT_NE(chunk, nullptr);
        // Every prop a level might switch on.
        if (Engine::SceneObject* props = Child(*chunk, "Props"))
            for (Engine::SceneNode* p : props->Node().Children()) p->Owner().SetActive(true);
        // One frame passes after the props are switched on, so the objects are inspected as they
        // stand in a running world.
        Engine::World::Current().Step(0.02f);

        int parents = 0;
        Walk(*chunk, [&](Engine::SceneObject& o) {
            if (!o.GetComponent<FragParent>()) return;
            ++parents;
            ExpectPreBroken(o);
        });
        // Whatever a level keeps solid and shootable from above is no building or wall now.
        Walk(*chunk, [&](Engine::SceneObject& o) {
            const auto* collider = o.GetComponent<Engine::BoxCollider>();
            // Triggers and other layers are left out. The hidden pieces are on the fragments
            // layer, so they do not count as solid scenery here.
            if (!collider || collider->IsTrigger() || o.Layer() != Constants::STATIC_ENVIRONMENT_LAYER) return;
            const Engine::Vector3 size = o.Node().LossyScale();
            // Anything at most 0.25 thick counts as ground, however wide. Of the thicker boxes, 4
            // x 3 x 3 passes with a volume of 36, while 5 x 3 x 3 with 45 passes only under one of
            // the listed names.
            const bool ground = size.y <= 0.25f;
            EXPECT_TRUE(ground || size.x * size.y * size.z < 40 || o.Name() == "Roof" || o.Name() == "Slab" ||
                        o.Name() == "Collapse" || o.Name() == "Entrance" || o.Name() == "Dune0" ||
                        o.Name() == "Dune1" || o.Name() == "Dune2" || o.Name() == "Well")
                << o.Name() << " is solid scenery of " << size.x << " x " << size.y << " x " << size.z;
        });

        const Engine::SceneObject* trigger = Child(*chunk, "GroundTrigger");
        ASSERT_NE(trigger, nullptr);
        EXPECT_EQ(trigger->Layer(), GROUND_TRIGGER_LAYER);
        ASSERT_NE(trigger->GetComponent<Engine::BoxCollider>(), nullptr);
        EXPECT_TRUE(trigger->GetComponent<Engine::BoxCollider>()->IsTrigger());
        const Engine::SceneObject* zone = Child(*chunk, "KillZone");
        ASSERT_NE(zone, nullptr);
        EXPECT_NE(zone->GetComponent<KorVane::Combat::Fragments::KillZone>(), nullptr);
        // The chunk was placed at the origin, so the world height is also the height relative to
        // the chunk.
        EXPECT_LT(zone->Node().Position().y, -5) << "below the level";
        // The mask has bits 0 to 10 set except bit 2, so the zone's layer must be 2 or at least
        // 11.
        EXPECT_EQ((1u << zone->Layer()) & 2043u, 0u) << "no shot or sight line meets the kill zone";

        for (const Expected& e : table) {
            if (name != e.chunk) continue;
            // Only a chunk with a row must contain something breakable; others may be open ground.
            EXPECT_GT(parents, 0);
            for (const char* b : e.buildings) {
                const Engine::SceneObject* building = Child(*chunk, b);
                ASSERT_NE(building, nullptr) << b;
                const Engine::SceneObject* walls = Child(*building, "Walls");
                ASSERT_NE(walls, nullptr) << b;
                EXPECT_NE(walls->GetComponent<FragParent>(), nullptr) << b;
                bool civilian = false;
                // One side is made a std::string so that the text is compared; two char pointers
                // would compare addresses.
                for (const char* c : e.civilian) civilian = civilian || std::string(c) == b;
                // The equality works both ways: a listed building must have the component, and an
                // unlisted one such as Tent0 must not.
                EXPECT_EQ(building->GetComponent<CivilianStructure>() != nullptr, civilian) << b;
            }
            for (const char* w : e.walls) {
                const Engine::SceneObject* wall = Child(*chunk, w);
                ASSERT_NE(wall, nullptr) << w;
                EXPECT_NE(wall->GetComponent<FragParent>(), nullptr) << w;
            }
        }
        // Each chunk is built at the same place, so the last one has to be gone before the next is
        // made.
        Engine::World::Current().DestroyImmediate(*chunk);
        Engine::World::Current().Step(0.02f);
    }
    for (const auto& line : log.Lines())
        if (line.level == Engine::LogLevel::Error) ADD_FAILURE() << line.text;
}

namespace {

// The shipped gameplay scene with a game manager, so shots find their cell's storage.
struct PreBrokenLevelTest : PreBrokenSceneryTest {
    void SetUp() override {
        PreBrokenSceneryTest::SetUp();
        folder = std::make_unique<KorVane::Tests::TempDataFolder>();
        // These assertions end the setup early, since the registration below needs a director from
        // the loaded scene.
        ASSERT_TRUE(Engine::World::Current().LoadScene("Gameplay"));
        director = Engine::World::Current().FindActive<GameplayManager>();
        ASSERT_NE(director, nullptr);
        manager = Engine::World::Current().CreateObject("GameManager").AddComponent<KorVane::Gameplay::GameManager>();
        manager->RegisterGameplayManager(*director);
    }
    void TearDown() override {
        // Unregistering comes first, while the manager and the director still exist; the data
        // folder goes last, after the content has ended.
        manager->UnregisterGameplayManager(*director);
        PreBrokenSceneryTest::TearDown();
        folder.reset();
    }
    // The first level from 1 on whose first cell holds a civilian building; the cell in play.
    CivilianStructure* FirstCivilianBuilding() {
        // Which chunks a level gets is left to the generator, so levels are tried in turn instead
        // of relying on one to contain a civilian building.
        for (int level = 1; level <= 20; ++level) {
            director->LoadLevel(level);
            // One hundred steps give the level time to bring its first cell into play; a level
            // whose cell is still not active is passed over.
            Play(2);
            cell = director->CurrentCell();
            if (!cell || !cell->IsActive()) continue;
            CivilianStructure* found = nullptr;
            Walk(cell->Owner(), [&](Engine::SceneObject& o) {
                // Inactive objects are skipped, and the first match in parent-first order is kept.
                if (!found && o.ActiveInHierarchy()) found = o.GetComponent<CivilianStructure>();
            });
            if (found) return found;
        }
        // Callers must check for null. The cell field then holds whatever the last level tried
        // gave.
        return nullptr;
    }
    // Collects pieces at any depth, so the roof's pieces come along with those of the walls.
    // Inactive objects are included as well.
    static std::vector<Engine::SceneObject*> Pieces(Engine::SceneObject& building) {
        std::vector<Engine::SceneObject*> pieces;
        Walk(building, [&](Engine::SceneObject& o) {
            if (o.GetComponent<FragmentProps>()) pieces.push_back(&o);
        });
        return pieces;
    }

    std::unique_ptr<KorVane::Tests::TempDataFolder> folder;
    // The director, manager and cell belong to the world and are only borrowed here.
    GameplayManager* director = nullptr;
    KorVane::Gameplay::GameManager* manager = nullptr;
    LevelGeneration::Cell* cell = nullptr;
};

// The grid is searched at the piece's present position, so the answer is meaningful only for a
// piece that has come to rest. Without a merger, or with no grid item at that place, the result is
// false.
bool InMerger(Engine::SceneObject& piece) {
    auto* merger = KorVane::Combat::Fragments::CombinedMeshChunksManager::Find();
    if (!merger) return false;
    auto* item = merger->GridItemAt(piece.Node().Position());
    if (!item) return false;
    for (const auto& ref : item->Fragments())
        if (ref.Get() == &piece) return true;
    // Handed on into the cell's chunk: its renderer is still listed there or already merged.
    return item->Chunk() != nullptr && item->Chunk()->Count() > 0;
}

}  // namespace

TEST_F(PreBrokenLevelTest, AnExplosionAtABuildingBreaksItIntoTheCellsStorageAndTheRestingPiecesFreeze) {
    CivilianStructure* building = FirstCivilianBuilding();
    ASSERT_NE(building, nullptr);
    auto* storage = cell->Storage();
    ASSERT_NE(storage, nullptr);
    // Starting from an empty storage lets the later counts be put down to the explosion.
    ASSERT_EQ(storage->Count(), 0);
    Engine::SceneObject* walls = Child(building->Owner(), "Walls");
    ASSERT_NE(walls, nullptr);
    // The list is taken while the building is whole, because a piece shot loose moves to the
    // storage's node and could no longer be found under the building.
    const std::vector<Engine::SceneObject*> pieces = Pieces(building->Owner());
    ASSERT_FALSE(pieces.empty());
    // Placing the blast on a wall piece guarantees that something breakable is in reach.
    const Engine::Vector3 at = Pieces(*walls).front()->Node().Position();

    const Engine::Template* explosion = Engine::Templates::Find("ExplosionMedium");
    ASSERT_NE(explosion, nullptr);
    Engine::World::Current().System<Engine::ObjectPool>().Spawn(*explosion, at, Engine::Quaternion::Identity());
    Play(0.1f);

    // These references can be tested later, so a piece destroyed during the long run shows up as
    // empty and not as a dangling pointer.
    std::vector<Engine::Ref<FragmentProps>> loose;
    // A changed parent is the mark of a loose piece: it now hangs directly under the storage.
    for (Engine::SceneObject* p : pieces)
        if (p->Node().Parent() == &storage->Owner().Node()) loose.emplace_back(p->GetComponent<FragmentProps>());
    ASSERT_FALSE(loose.empty()) << "the pieces in reach are shot loose into the cell's storage";
    EXPECT_GE(storage->Count(), static_cast<int>(loose.size())) << "all registered, with whatever else was in reach";
    // The blast may also free pieces of fences or props. With 14 stored and 10 from this building,
    // others is 4, and the later limit has to allow for them.
    const int others = storage->Count() - static_cast<int>(loose.size());
    EXPECT_FALSE(walls->GetComponent<Engine::MeshRenderer>()->Enabled()) << "the intact model gave way";
    EXPECT_EQ(walls->GetComponent<FragParent>(), nullptr);
    for (Engine::SceneObject* p : pieces) {
        if (p->Node().Parent() != &walls->Node()) continue;  // a roof piece or one shot loose
        EXPECT_TRUE(p->GetComponent<Engine::MeshRenderer>()->Enabled()) << "the pieces still standing show";
    }
    for (const auto& f : loose) {
        // A loose piece must be able to move, so it has gained a body and lost its static mark.
        EXPECT_NE(f->Owner().GetComponent<Engine::RigidBody>(), nullptr);
        EXPECT_FALSE(f->Owner().IsStatic());
    }

    Play(20);
    int frozen = 0;
    for (const auto& f : loose) {
        ASSERT_TRUE(f) << "nothing fell out of the level";
        Engine::SceneObject& o = f->Owner();
        // Having no body is what marks a piece as frozen; one that still has its body is left for
        // the check after the cell ends.
        if (o.GetComponent<Engine::RigidBody>()) continue;
        ++frozen;
        EXPECT_TRUE(o.IsStatic());
        EXPECT_EQ(o.Layer(), Constants::STATIC_ENVIRONMENT_LAYER);
        EXPECT_TRUE(InMerger(o)) << o.Name() << " frozen and handed to the merger";
    }
    // Pieces that fell far enough freeze during play; those that barely moved wait for the cell's end.
    EXPECT_GT(frozen, 0) << "resting pieces freeze into static scenery";
    // With 10 loose, 6 frozen and 4 others, at most 8 may remain. It is an upper limit because the
    // others can freeze too.
    EXPECT_LE(storage->Count(), static_cast<int>(loose.size()) - frozen + others);
    // Setting the state by hand stands in for the end of the cell, which makes the storage freeze
    // pieces that had not qualified during play.
    storage->State = KorVane::Combat::Fragments::FragmentsStorageState::Inactive;
    Play(1);
    EXPECT_EQ(storage->Count(), 0) << "a finished cell freezes whatever rests";
    for (const auto& f : loose) {
        ASSERT_TRUE(f);
        EXPECT_EQ(f->Owner().GetComponent<Engine::RigidBody>(), nullptr) << f->Owner().Name();
        EXPECT_TRUE(InMerger(f->Owner())) << f->Owner().Name();
    }
}

TEST_F(PreBrokenLevelTest, AClearedCellCountsACivilianBuildingWithAFifthOfItsPiecesLeft) {
    CivilianStructure* building = FirstCivilianBuilding();
    ASSERT_NE(building, nullptr);
    const std::vector<Engine::SceneObject*> pieces = Pieces(building->Owner());
    // With at least 10 pieces, the fifth left standing is at least 2, so the building is never
    // emptied completely.
    ASSERT_GE(pieces.size(), 10u);
    // All but a fifth shot loose, one by one as projectiles do.
    const size_t standing = pieces.size() / 5;
    // Whole-number division rounds the standing share down: of 23 pieces 4 stay and 19 are freed,
    // which keeps the rest at or below a fifth.
    for (size_t i = standing; i < pieces.size(); ++i) {
        auto* collider = pieces[i]->GetComponent<Engine::BoxCollider>();
        using KorVane::Combat::Fragments::FragmentActivator;
        // The storage is looked up from the collider for each piece, before activation moves that
        // piece out of the building.
        auto* storage = FragmentActivator::StorageFor(*collider);
        FragmentActivator::Activate(*collider, storage, FragmentActivator::StorageNode(storage));
    }
    int counted = 0;
    // The handler holds a reference to counted. The subscription is declared after it and so ends
    // first, which keeps the reference valid.
    auto subscription = CivilianStructure::OnCountedAsDestroyed.SubscribeScoped([&] { ++counted; });
    Play(0.1f);
    // Damage alone must not count while the cell is still being fought over.
    ASSERT_EQ(counted, 0);
    // The list is copied because a dying NPC leaves its cell, which would change the list during
    // the loop. Only enemies are killed; that is enough to clear the cell.
    for (const auto& ref : std::vector<Engine::Ref<NPC>>(cell->NPCs()))
        if (NPC* npc = ref.Get(); npc && npc->NPCTeam == NPC::RelationshipState::Enemy && npc->Health)
            npc->Health->ApplyDamage(1e6f, nullptr);
    Play(0.5f);
    EXPECT_EQ(counted, 1) << "the broken building counts, the other civilian buildings of the cell stand";
}
