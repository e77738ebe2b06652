/*
 * Directs a level from loading to the won or lost screen. RestartLevel clears the old run,
 * generates the cells and prepares the first; each cell is populated, made current, and begun
 * either at once or when the player's move to it ends. CellCompleted then prepares the next cell
 * or, after the last, records the win. currentCell_ and currentCellIndex_ say where play stands,
 * and gameOver_ lets only the first outcome count. Between these steps it ticks the NPCs, raises
 * alarms from weapon events and keeps stars, kills and score.
 */
#include "game/Gameplay/Level/GameplayManager.h"

#include <chrono>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/pool/ObjectPool.h"
#include "engine/tween/Tweens.h"
#include "framework/Combat/Fragments/FragmentsStorage.h"
#include "framework/Combat/Projectiles/Projectile.h"
#include "framework/Combat/Weapons/Explosion.h"
#include "framework/Combat/Weapons/PlayerWeaponsManager.h"
#include "framework/Gameplay/GameManager.h"
#include "framework/Helpers/GameTimeScaleController.h"
#include "framework/Wallet/WalletsManager.h"
#include "game/Gameplay/Level/AchievementReports.h"
#include "game/Gameplay/Level/Waypoint.h"
#include "game/Gameplay/LevelGeneration/Cell.h"
#include "game/Gameplay/LevelGeneration/LevelGenerator.h"
#include "game/Gameplay/LevelGeneration/TemplateLibrary.h"
#include "game/Gameplay/NPCs/NPC.h"
#include "game/Gameplay/NPCs/PlayerSquad.h"
#include "game/Gameplay/Player/Player.h"
#include "game/Gameplay/Player/PlayerInputHandler.h"
#include "game/Gameplay/UI/EnemiesCounter.h"

namespace Brakmor {

using KorVane::Gameplay::GameManager;

BRAKMOR_REFLECT(GameplayManager) {
    type.Field("NPCUpdateInterval", &GameplayManager::NPCUpdateInterval);
    type.Field("LevelGenerator", &GameplayManager::LevelGenerator);
    type.Field("PreferredDifficulty", &GameplayManager::PreferredDifficulty);
    type.Field("AlternatingDifficulty", &GameplayManager::AlternatingDifficulty);
    type.Field("SharedParticleSystems", &GameplayManager::SharedParticleSystems);
    type.Field("GameplayCanvas", &GameplayManager::GameplayCanvas);
    type.Field("OcclusionLayers", &GameplayManager::OcclusionLayers);
    type.Field("Sunlight", &GameplayManager::Sunlight);
    type.Field("CurrentLevelText", &GameplayManager::CurrentLevelText);
    type.Field("CurrentTimeText", &GameplayManager::CurrentTimeText);
    type.Field("ThreeStarsView", &GameplayManager::ThreeStarsView);
    type.Field("HumanEnemiesCounter", &GameplayManager::HumanEnemiesCounter);
    type.Field("VehicleEnemiesCounter", &GameplayManager::VehicleEnemiesCounter);
    type.Field("StructureEnemiesCounter", &GameplayManager::StructureEnemiesCounter);
    type.Field("FloatingScoreTemplate", &GameplayManager::FloatingScoreTemplate);
    type.Field("StartLevel", &GameplayManager::StartLevel);
    // OnDestroy cancels the scheduled call by this same name, so the two strings must stay equal.
    type.Method("AnimateCurrentLevelText", &GameplayManager::AnimateCurrentLevelText);
}

namespace {
constexpr const char* NO_GAME_MANAGER = "No GameManager instance found in currently loaded scenes.";
constexpr int FRAGMENTS_PARENT_SEARCH_DEPTH = 50;
constexpr float PROJECTILE_ALARM_MARGIN = 8;
constexpr float EXPLOSION_ALARM_DIVISOR = 800;
constexpr float EXPLOSION_ALARM_MARGIN = 10;

// The score is the balance of wallet 0, or 0 when there is no manager or no such wallet.
std::int32_t ScoreBalance() {
    auto* wallets = KorVane::Wallet::WalletsManager::Instance();
    const KorVane::Wallet::Wallet* wallet = wallets ? wallets->GetWallet(0) : nullptr;
    return wallet ? wallet->ActualAmount() : 0;
}
}  // namespace

void GameplayManager::OnCreate() {
    SingletonOnlyManualCreationAllowed::OnCreate();
    // A duplicate stops before it registers or subscribes anywhere; OnDestroy makes the same
    // check, so it has nothing to undo.
    if (!IsRegisteredInstance()) return;
    ILevelDirector::Register(*this);
    if (GameManager* manager = GameManager::Instance())
        manager->RegisterGameplayManager(*this);
    else
        Engine::Log::Info(NO_GAME_MANAGER);
    for (const auto& ref : SharedParticleSystems)
        if (Engine::ParticleSystem* system = ref.Get())
            sharedEmitters_.push_back(std::make_unique<KorVane::Helpers::SharedParticleSystem>(*system));
    if (Engine::SceneObject* canvas = GameplayCanvas.Get()) {
        std::vector<KorVane::Combat::Weapons::WeaponSelectButton*> buttons;
        canvas->GetComponentsInChildren(buttons);
        for (auto* button : buttons) WeaponSelectButtons.emplace_back(button);
    }
    if (Player* player = GetPlayer()) {
        // The subscription id belongs to this player alone. The player is kept apart from player_,
        // which GetPlayer may later point at another one, so that OnDestroy unsubscribes from the
        // right object.
        subscribedPlayer_ = player;
        animationCompleteId_ = player->OnAnimationComplete.Subscribe([this] { CallNextCellBeginGameplay(); });
    }
}

void GameplayManager::PlayerAttacksCurrentCell() { PlayerSquad::OnPlayerOpenedFire.Invoke(); }

void GameplayManager::OnStart() {
    // Without a GameManager the scene starts its own StartLevel. With one, loading is left to a
    // call of LoadLevel, and a level loaded before OnStart is not loaded again.
    if (!loaded_ && !GameManager::Instance()) LoadLevel(StartLevel);
}

void GameplayManager::OnDestroy() {
    if (IsRegisteredInstance()) {
        Engine::ObjectPool& pool = Engine::World::Current().System<Engine::ObjectPool>();
        // Counts down so that a child leaving the list on its return to the pool does not shift
        // those still to be visited.
        for (int i = Node().ChildCount() - 1; i >= 0; --i) {
            Engine::SceneObject& child = Node().Child(i)->Owner();
            if (pool.IsSpawned(child)) pool.Despawn(child);
        }
        // The caption's scheduled call and its tweens, on both node and text, must end here, or
        // they would go on working for a destroyed director.
        CancelScheduled("AnimateCurrentLevelText");
        if (Engine::TextField* caption = CurrentLevelText.Get()) {
            Engine::Tweens::Kill(&caption->Node());
            Engine::Tweens::Kill(caption);
        }
        if (clockRoutine_) clockRoutine_->stopped = true;
        if (Player* player = subscribedPlayer_.Get()) player->OnAnimationComplete.Unsubscribe(animationCompleteId_);
        // Only unsubscribes: the weapon callbacks capture this director and must not outlive it,
        // while the weapon objects are left alone.
        ResetAndDestroyInGameWeapons(false);
        if (GameManager* manager = GameManager::Find()) {
            // Another director may have registered by now; its entry in the manager must stay.
            if (manager->GameplayManager() == this) manager->UnregisterGameplayManager(*this);
        } else {
            Engine::Log::Info(NO_GAME_MANAGER);
        }
        ILevelDirector::Unregister(*this);
    }
    SingletonOnlyManualCreationAllowed::OnDestroy();
}

void GameplayManager::LoadLevel(int levelNumber) {
    levelNumber_ = levelNumber;
    // Set before the level is built; from here on OnStart will not load StartLevel, and losing
    // focus may open the pause menu.
    loaded_ = true;
    RestartLevel();
    // Listeners hear of the level after RestartLevel has returned, with its cells generated.
    if (OnLoadLevel.Count() > 0) OnLoadLevel.Invoke(levelNumber);
}

void GameplayManager::RestartLevel() {
    // The old weapons go first, with their subscriptions, so that no late hit of theirs raises an
    // alarm in the new level.
    ResetAndDestroyInGameWeapons(true);
    // The wallet keeps its balance from level to level, so the score of a run is measured from
    // here: 120 now and 150 later make 30.
    startScore_ = ScoreBalance();
    KorVane::Helpers::GameTimeScaleController::Instance()->SetTimeScaleImmediate(1);
    gameOver_ = false;
    state_ = LevelState::Playing;
    // Cleared before generation, so that waypoints registered from then on stay in the list.
    waypoints_.clear();
    levelKills_ = {};
    npcTick_.Reset();
    // Only pooled instances: pieces of them are not the pool's to take.
    Engine::World::Current().System<Engine::ObjectPool>().DespawnAllBelow(Node());
    stars_ = NUMBER_OF_STARS_AT_LEVEL_START;
    UpdateStarsUI();
    LevelGeneration::LevelGenerator* generator = LevelGenerator.Get();
    if (!generator) {
        Engine::Log::Error("level director '" + Owner().Name() + "' has no LevelGenerator");
        return;
    }
    generator->GenerateLevel(levelNumber_);
    // The cell of the previous run is dropped. Until the first cell's spawning completes there may
    // be no current cell, and the methods that use it check for that.
    currentCell_.Reset();
    if (generator->CellsCount() > 0) PrepareCellForGameplay(0);
    InitializeInGameWeapons();
    ShowLevelText();
    DisplayCurrentLevelTime();
}

void GameplayManager::SetCurrentCell(LevelGeneration::Cell* cell) { currentCell_ = cell; }

int GameplayManager::CellsCount() const {
    const LevelGeneration::LevelGenerator* generator = LevelGenerator.Get();
    return generator ? generator->CellsCount() : 0;
}

// Fills a cell with NPCs in two stages: the choices are made here under a chosen seed, then the
// spawning runs and reports to CompleteCellPreparation. An index outside the level or a vanished
// cell is ignored.
void GameplayManager::PrepareCellForGameplay(int index) {
    LevelGeneration::LevelGenerator* generator = LevelGenerator.Get();
    if (!generator || index < 0 || index >= generator->CellsCount()) return;
    LevelGeneration::Cell* cell = generator->Cells()[static_cast<size_t>(index)].Get();
    if (!cell) return;
    // With a level-based generator the same level and cell always get the same seed, so the
    // preparation draws the same random sequence on every attempt.
    Engine::Random::InitState(generator->RandomIsLevelBased ? CellPreparationSeed(levelNumber_, index)
                                                            : Engine::Random::ClockSeed());
    // The first cell is simply there when the level opens; later ones are entered with an animated
    // move.
    const bool animate = index > 0;
    cell->PrepareExistingNPCsForGameplay(PreferredLevelChallenge());
    cell->PrepareSmartSpawnNPCsToPreferredDifficulty(PreferredLevelDifficulty(), animate);
    // Back to a clock seed before spawning and play, which would otherwise repeat the same
    // sequence too.
    Engine::Random::InitState(Engine::Random::ClockSeed());
    // Spawning may finish after the director is gone. The callback therefore holds a reference
    // that turns empty, not a bare pointer.
    const Engine::Ref<GameplayManager> self = this;
    cell->ExecuteSpawnNPCsAsync(PreferredLevelChallenge(), animate, [self, index, animate] {
        if (GameplayManager* director = self.Get()) director->CompleteCellPreparation(index, animate);
    });
}

void GameplayManager::CompleteCellPreparation(int index, bool animate) {
    LevelGeneration::LevelGenerator* generator = LevelGenerator.Get();
    // Looked up afresh, since the generator may have changed its cells between the request and
    // this callback.
    if (!generator || index >= generator->CellsCount()) return;
    LevelGeneration::Cell* cell = generator->Cells()[static_cast<size_t>(index)].Get();
    if (!cell) return;
    currentCellIndex_ = index;
    // Must precede RefreshMapBounds and CallNextCellBeginGameplay, which both work on the current
    // cell.
    currentCell_ = cell;
    RefreshMapBounds();
    Player* player = GetPlayer();
    // For an animated move the cell begins later, through the player's OnAnimationComplete
    // subscribed in OnCreate.
    if (player) player->AlignWithBounds(cell->GetBounds(), animate);
    // Without a player nothing would report the end of the move.
    if (!animate || !player) CallNextCellBeginGameplay();
    UpdateEnemiesCounters();
}

void GameplayManager::RefreshMapBounds() {
    // Without a current cell the last bounds remain in use.
    if (LevelGeneration::Cell* cell = currentCell_.Get()) mapBounds_ = cell->GetNPCBounds(false, true);
}

void GameplayManager::CallNextCellBeginGameplay() {
    LevelGeneration::LevelGenerator* generator = LevelGenerator.Get();
    LevelGeneration::Cell* cell = currentCell_.Get();
    if (!generator || !cell) return;
    // Every earlier cell is switched off, not just the previous one, and only now, when the
    // player's move is over and they are no longer needed in view.
    for (int i = 0; i < currentCellIndex_ && i < generator->CellsCount(); ++i)
        if (LevelGeneration::Cell* earlier = generator->Cells()[static_cast<size_t>(i)].Get())
            earlier->DeactivateCell();
    cell->BeginGameplay();
    if (OnCellBeginGameplay.Count() > 0) OnCellBeginGameplay.Invoke(*cell);
}

void GameplayManager::CellCompleted(LevelGeneration::Cell& cell) {
    // Reports from cells that are not current, and those after a win or a loss, are dropped; a
    // level can be won only once.
    if (&cell != currentCell_.Get() || gameOver_) return;
    if (OnCellCompleted.Count() > 0) OnCellCompleted.Invoke(cell);
    // In a level of 3 cells, completing index 0 or 1 leads on to the next and completing index 2
    // wins.
    if (currentCellIndex_ < CellsCount() - 1) {
        // The template counts apply per cell, so they are reset before the next cell is prepared.
        if (auto* library = LevelGeneration::TemplateLibrary::Instance())
            library->ResetTemplatesInstantiatedCountInCell();
        PrepareCellForGameplay(currentCellIndex_ + 1);
        return;
    }
    gameOver_ = true;
    state_ = LevelState::Won;
    // The counts are kept by team and then by NPC type; the sum of the three types is the number
    // of allies lost.
    const auto& alliesLost = levelKills_[static_cast<size_t>(KorVane::Combat::Teams::RelationshipState::Ally)];
    AchievementReports::LevelWon(alliesLost[0] + alliesLost[1] + alliesLost[2]);
    const int score = GetHighscore();
    // The screen reads the previous result of the level when it is made: it opens first.
    OpenMenu(WON_MENU);
    if (GameManager* manager = GameManager::Instance())
        manager->LevelsData().SaveLevelResult(levelNumber_, score, static_cast<std::uint8_t>(stars_));
    else
        Engine::Log::Warning(std::string(NO_GAME_MANAGER) + " The result of the level is not stored.");
}

void GameplayManager::GameOver() {
    // A loss after a win, or a second loss, changes nothing and opens no further screen.
    if (gameOver_) return;
    gameOver_ = true;
    state_ = LevelState::Lost;
    OpenMenu(LOST_MENU);
}

// Needs a GameManager with a menu controller; the canvas is optional. Each failure is logged and
// gives false, and the state of the level stays as the caller set it.
bool GameplayManager::OpenMenu(const char* name) {
    GameManager* manager = GameManager::Instance();
    KorVane::Menus::IMenuController* menus = manager ? manager->MenuController() : nullptr;
    if (!menus) {
        Engine::Log::Warning(std::string(NO_GAME_MANAGER) + " '" + name + "' cannot open.");
        return false;
    }
    if (menus->OpenMenu(name, GameplayCanvas ? &GameplayCanvas->Node() : nullptr, {})) return true;
    Engine::Log::Warning(std::string("menu '") + name + "' did not open");
    return false;
}

void GameplayManager::PauseGameplayRequested() { OpenMenu(PAUSE_MENU); }

void GameplayManager::OnFocus(bool focused) {
    // Only while the level is played: a screen already open (won, lost, pause) stays as it is.
    if (focused || !loaded_ || gameOver_) return;
    const GameManager* manager = GameManager::Instance();
    const KorVane::Menus::IMenuController* menus = manager ? manager->MenuController() : nullptr;
    // A menu already on screen is not covered by a second one.
    if (menus && menus->CountVisibleMenus() > 0) return;
    PauseGameplayRequested();
}

// What wallet 0 has gained since RestartLevel; spending from it during the level lowers the
// result.
int GameplayManager::GetHighscore() const { return ScoreBalance() - startScore_; }

bool GameplayManager::DeductOneStar() {
    // False means that there was no star left to take; the count never falls below 0 here.
    if (stars_ <= 0) return false;
    --stars_;
    UpdateStarsUI();
    return true;
}

void GameplayManager::CountKill(const NPC& npc) {
    const auto team = static_cast<size_t>(npc.NPCTeam);
    const auto kind = static_cast<size_t>(npc.GetNPCType());
    // The test guards the 3 by 3 table. A team or type beyond it is not tallied, but the player
    // still registers the kill.
    if (team < 3 && kind < 3) ++levelKills_[team][kind];
    if (Player* player = GetPlayer()) player->RegisterKill(npc);
    if (npc.NPCTeam == KorVane::Combat::Teams::RelationshipState::Enemy) AchievementReports::EnemyDestroyed();
}

// A sine wave between 0 and 1, repeating about every 6.28 levels, on a slow rise of 0.0003 a
// level. Level 3 gives 0.0009 + 0.5 = 0.5009, level 5 about 0.0015 + 0.9546 = 0.9561.
float GameplayManager::LevelChallenge(int levelNumber) {
    const float l = static_cast<float>(levelNumber);
    return l * 0.0003f + (std::sin(l - 3.0f) + 1.0f) * 0.5f;
}

// Cells of one level lie CELL_SEED_STRIDE apart, and cell 0 uses the level number itself. The sum
// is made in unsigned numbers because those wrap on overflow, where signed ones would be
// undefined.
int GameplayManager::CellPreparationSeed(int levelNumber, int cellIndex) {
    return static_cast<int>(static_cast<unsigned>(levelNumber) +
                            static_cast<unsigned>(LevelGeneration::LevelGenerator::CELL_SEED_STRIDE) *
                                static_cast<unsigned>(cellIndex));
}

float GameplayManager::PreferredLevelChallenge() const { return LevelChallenge(levelNumber_); }

// The curve sets the trend over the levels and the challenge wave adds up and down. With a curve
// value of 10 and AlternatingDifficulty 4, level 3 gives 10 + 4 * 0.5009, about 12.
float GameplayManager::PreferredLevelDifficulty() const {
    return PreferredDifficulty.Evaluate(static_cast<float>(levelNumber_)) +
           AlternatingDifficulty * PreferredLevelChallenge();
}

Player* GameplayManager::GetPlayer() {
    // The search by tag runs only while no live player is cached; a destroyed one empties the
    // reference and is looked up again.
    if (Player* cached = player_.Get()) return cached;
    if (Engine::SceneObject* object = Engine::World::Current().FindObjectWithTag("Player"))
        player_ = object->GetComponent<Player>();
    return player_.Get();
}

KorVane::Gameplay::DayTime* GameplayManager::LevelDayTime() const {
    const KorVane::Gameplay::DayNightCycleController* sunlight = Sunlight.Get();
    return sunlight ? sunlight->DayTime.Get() : nullptr;
}

// Climbs from the fragment's own node towards the root and takes the storage of the first cell
// that has one, so debris stays with the cell it belongs to. If none turns up within 50 nodes, the
// current cell's storage serves, or null without a cell.
KorVane::Combat::Fragments::FragmentsStorage* GameplayManager::GetFragmentsParent(Engine::Collider& fragment) {
    const Engine::SceneNode* node = &fragment.Owner().Node();
    for (int depth = 0; node && depth < FRAGMENTS_PARENT_SEARCH_DEPTH; ++depth, node = node->Parent())
        if (const auto* cell = node->Owner().GetComponent<LevelGeneration::Cell>())
            if (auto* storage = cell->Storage()) return storage;
    const LevelGeneration::Cell* cell = currentCell_.Get();
    return cell ? cell->Storage() : nullptr;
}

// Indices count the emitters built in OnCreate, which skips empty references: from A, none, B the
// emitter of B has index 1.
KorVane::Helpers::SharedParticleSystem* GameplayManager::GetSharedParticleSystem(int index) {
    if (index < 0 || index >= static_cast<int>(sharedEmitters_.size())) return nullptr;
    return sharedEmitters_[static_cast<size_t>(index)].get();
}

void GameplayManager::OnUpdate() {
    LevelGeneration::Cell* cell = currentCell_.Get();
    // The clock stands still while the cell is inactive or empty, and the random pick below needs
    // at least one entry.
    if (!cell || cell->NPCs().empty() || !cell->IsActive()) return;
    // One randomly chosen NPC is updated per tick, so the cost stays level however many there are.
    // With an interval of 0.1 seconds and 20 NPCs, each has its turn every 2 seconds on average.
    if (npcTick_.Advance(Engine::Time::DeltaTime(), NPCUpdateInterval)) {
        const auto& npcs = cell->NPCs();
        const int pick = Engine::Random::Range(0, static_cast<int>(npcs.size()));
        if (NPC* npc = npcs[static_cast<size_t>(pick)].Get()) npc->GameplayUpdate();
    }
    // NPCs move, so the bounds are measured anew, but only every MAP_BOUNDS_REFRESH_FRAMES frames.
    if (Engine::Time::FrameCount() % MAP_BOUNDS_REFRESH_FRAMES == 0) RefreshMapBounds();
}

void GameplayManager::PlayerProjectileHit(KorVane::Combat::Projectiles::Projectile& projectile,
                                          Engine::Vector3 hitPoint, Engine::SceneObject*, bool isExplosion) {
    const Player* player = GetPlayer();
    LevelGeneration::Cell* cell = currentCell_.Get();
    // Explosions raise their alarm through AlarmNPCsAfterExplosion. While the player is moving
    // between cells no shot alerts anyone.
    if ((player && player->IsAnimating()) || !cell || isExplosion) return;
    // The alarm reaches beyond the damage: a radius of 2 alerts NPCs within 10.
    cell->AlarmNPCs(hitPoint, projectile.DamageRadius + PROJECTILE_ALARM_MARGIN);
}

void GameplayManager::AlarmNPCsAfterExplosion(KorVane::Combat::Weapons::Explosion& explosion,
                                              Engine::Vector3 position) {
    const Player* player = GetPlayer();
    LevelGeneration::Cell* cell = currentCell_.Get();
    if ((player && player->IsAnimating()) || !cell) return;
    // The reach grows with force and radius: a force of 400 and a radius of 4 give 400 * 4 / 800 +
    // 10 = 12.
    cell->AlarmNPCs(
        position, explosion.ExplosionForce * explosion.DamageRadius / EXPLOSION_ALARM_DIVISOR + EXPLOSION_ALARM_MARGIN);
}

// Both subscription ids are stored with the weapon, since ResetAndDestroyInGameWeapons needs them
// to detach this director again.
void GameplayManager::BindWeapon(KorVane::Combat::Weapons::Weapon& weapon) {
    BoundWeapon bound;
    bound.weapon = &weapon;
    bound.hitId = weapon.OnProjectileHit.Subscribe(
        [this](KorVane::Combat::Projectiles::Projectile& p, Engine::Vector3 point, Engine::SceneObject* hit,
               bool isExplosion) { PlayerProjectileHit(p, point, hit, isExplosion); });
    bound.explosionId =
        weapon.OnExplosionIgnited.Subscribe([this](KorVane::Combat::Weapons::Explosion& e, Engine::Vector3 position) {
            AlarmNPCsAfterExplosion(e, position);
        });
    weapons_.push_back(std::move(bound));
}

void GameplayManager::InitializeInGameWeapons() {
    Player* player = GetPlayer();
    Engine::SceneObject* holder = player ? player->WeaponsHolder.Get() : nullptr;
    auto* weapons = KorVane::Combat::Weapons::PlayerWeaponsManager::Instance();
    // A gameplay scene played on its own has no first scene with the weapons manager.
    if (!holder || !weapons) {
        Engine::Log::Warning("the level has no player weapons: a weapons holder and a PlayerWeaponsManager are needed");
        return;
    }
    for (size_t i = 0; i < WeaponSelectButtons.size(); ++i) {
        KorVane::Combat::Weapons::WeaponSelectButton* button = WeaponSelectButtons[i].Get();
        if (!button) continue;
        // The button's position in the list is also the index of the selected weapon. A null
        // result is still passed to the button, which then has no weapon.
        KorVane::Combat::Weapons::Weapon* weapon =
            weapons->InstantiateSelectedWeaponAndApplyModifications(static_cast<int>(i), &holder->Node());
        button->SetWeapon(weapon);
        if (weapon) BindWeapon(*weapon);
    }
    KorVane::Combat::Weapons::WeaponSelectButton* first =
        WeaponSelectButtons.empty() ? nullptr : WeaponSelectButtons.front().Get();
    // The first button's weapon becomes the one in hand, or none if there is no such button. The
    // player is known to exist here, because the holder came from it.
    if (PlayerInputHandler* input = player->GetPlayerInputHandler())
        input->ChangeWeapon(first ? first->Weapon.Get() : nullptr);
    if (first) first->Selected();
}

void GameplayManager::ResetAndDestroyInGameWeapons(bool destroy) {
    for (BoundWeapon& bound : weapons_) {
        if (KorVane::Combat::Weapons::Weapon* weapon = bound.weapon.Get()) {
            // Unsubscribed before the weapon is destroyed, and also when it lives on, so that
            // neither case leaves a callback into this director.
            weapon->OnProjectileHit.Unsubscribe(bound.hitId);
            weapon->OnExplosionIgnited.Unsubscribe(bound.explosionId);
            if (destroy) Engine::World::Current().Destroy(weapon->Owner());
        }
    }
    weapons_.clear();
    for (const auto& ref : WeaponSelectButtons)
        if (KorVane::Combat::Weapons::WeaponSelectButton* button = ref.Get()) button->SetWeapon(nullptr);
    // Uses the cached player and does not search the scene, as this also runs during teardown. The
    // input lets go of its weapon, which may just have been destroyed.
    if (Player* player = player_.Get())
        if (PlayerInputHandler* input = player->GetPlayerInputHandler()) input->ChangeWeapon(nullptr);
}

void GameplayManager::RegisterWaypoint(Waypoint& waypoint) {
    waypoints_.emplace_back(&waypoint);
    // The director lists the waypoint in any case; the current cell, if there is one, learns of it
    // too.
    if (LevelGeneration::Cell* cell = currentCell_.Get()) cell->RegisterWaypoint(waypoint);
}

// Frees the first waypoint that this NPC holds and passes on the waypoint's own answer; false when
// it holds none.
bool GameplayManager::UnreserveWaypoint(const NPC& npc) {
    for (const auto& ref : waypoints_) {
        Waypoint* w = ref.Get();
        if (w && w->ReservedBy() == &npc) return w->Unreserve(const_cast<NPC*>(&npc));
    }
    return false;
}

}  // namespace Brakmor
