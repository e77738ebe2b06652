#pragma once
#include "bench/support/TempFolder.h"
#include "engine/content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "framework/Gameplay/GameManager.h"
#include "game/Gameplay/Level/GameplayManager.h"
#include "game/Gameplay/LevelGeneration/Cell.h"
#include "game/Gameplay/NPCs/NPC.h"
#include "game/Gameplay/Player/Player.h"
#include "game/Gameplay/Player/PlayerInputHandler.h"

// The shipped game started straight at a level, as `brakmor --headless --level N --fixed-dt`
// starts it: the first scene with its managers, then the gameplay scene. Clock-seeded draws
// come from the simulated clock, so runs repeat; saves go to a temporary folder.
namespace LevelSession {

// Steps until the level's first cell is in play; null when it never comes. The director is
// the level's GameplayManager. Drawn: through GLES 3 into the current GL context.
inline Brakmor::LevelGeneration::Cell* StartLevel(int level, float delta, Brakmor::GameplayManager*& director,
                                                  bool drawn = false) {
    static const TempFolder data;  // removed when the process ends
    Engine::World::Reset();
    Engine::Application::SetPersistentDataPath(data.Path());
    if (drawn) Engine::World::Current().System<Engine::Renderer>().SetBackend(Engine::CreateRenderBackend("gles3"));
    Engine::Content::SetRoot(BRAKMOR_BENCH_ASSETS);
    Engine::Content::InstallSceneBuilder();
    KorVane::Gameplay::GameManager::SetStartLevelOverride(level);
    Engine::Application::SetPlaying(true);
    Engine::Random::SetSimulatedClock(true);
    director = nullptr;
    if (!Engine::World::Current().LoadScene("Main")) return nullptr;
    Engine::Log::SetConsoleEnabled(false);
    for (int i = 0; i < 600; ++i) {
        Engine::World::Current().Step(delta);
        director = Engine::World::Current().FindActive<Brakmor::GameplayManager>();
        Brakmor::LevelGeneration::Cell* cell = director ? director->CurrentCell() : nullptr;
        if (cell && cell->IsActive() && !cell->NPCs().empty()) return cell;
    }
    return nullptr;
}

// The whole cell alarmed and the player's squad told that the player opened fire: every NPC
// of the cell fights from the next frame on.
inline void AlarmWholeCell(Brakmor::GameplayManager& director, Brakmor::LevelGeneration::Cell& cell) {
    cell.AlarmNPCs(cell.GetNPCBounds(true, true).center, 100000);
    director.PlayerAttacksCurrentCell();
}

// What a finger held on the first living enemy of the cell does: the player's selected weapon
// fires at it whenever it can. True when it fired.
inline bool PlayerFires(Brakmor::GameplayManager& director, Brakmor::LevelGeneration::Cell& cell) {
    Brakmor::Player* player = director.GetPlayer();
    Brakmor::PlayerInputHandler* input = player ? player->GetPlayerInputHandler() : nullptr;
    KorVane::Combat::Weapons::Weapon* weapon = input ? input->Weapon.Get() : nullptr;
    if (!weapon || !weapon->CanShoot()) return false;
    for (const auto& ref : cell.NPCs()) {
        const Brakmor::NPC* npc = ref.Get();
        if (!npc || !npc->IsAlive() || npc->NPCTeam != KorVane::Combat::Teams::RelationshipState::Enemy) continue;
        if (!weapon->Shoot(npc->Node().Position())) return false;
        director.PlayerAttacksCurrentCell();
        return true;
    }
    return false;
}

}  // namespace LevelSession
