#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/RefCodecs.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/TextField.h"
#include "framework/Combat/Weapons/Weapon.h"
#include "framework/Combat/Weapons/WeaponSelectButton.h"
#include "framework/Gameplay/DayNightCycleController.h"
#include "framework/Gameplay/IGameplayManager.h"
#include "framework/Gameplay/LevelStarsView.h"
#include "framework/Helpers/SharedParticleSystem.h"
#include "framework/Helpers/SingletonOnlyManualCreationAllowed.h"
#include "game/Gameplay/Level/DecisionClock.h"
#include "game/Gameplay/Level/ILevelDirector.h"
#include "game/Gameplay/NPCs/NPCType.h"

namespace Brakmor {

namespace LevelGeneration {
class LevelGenerator;
}
class EnemiesCounter;
class NPC;
class Player;
class Waypoint;

// The level director: runs one level from its generation to its end. Prepares the cells one
// after another (their population seeded from the level and cell number), moves the player
// between them, gives one NPC of the current cell its behaviour decision per tick, keeps the
// score base, the stars and the game-over flag, relays weapon hits as alarms and opens the
// level-won or level-lost screen. Its in-level texts are in GameplayManagerTexts.cpp.
class GameplayManager : public KorVane::Helpers::SingletonOnlyManualCreationAllowed<GameplayManager>,
                        public KorVane::Gameplay::IGameplayManager,
                        public ILevelDirector {
    BRAKMOR_REFLECTED(GameplayManager, Engine::Component)

public:
    static constexpr int NUMBER_OF_STARS_AT_LEVEL_START = 3;
    static constexpr int MAP_BOUNDS_REFRESH_FRAMES = 10;
    static constexpr float LEVEL_TEXT_DELAY = 1;
    static constexpr const char* WON_MENU = "LevelWonMenu";
    static constexpr const char* LOST_MENU = "LevelLostMenu";
    static constexpr const char* PAUSE_MENU = "PauseGameMenu";
    static const Engine::Color COLOR_GREEN;
    static const Engine::Color COLOR_RED;

    enum class LevelState : std::uint8_t { Playing, Won, Lost };

    float NPCUpdateInterval = 0.1f;
    Engine::Ref<LevelGeneration::LevelGenerator> LevelGenerator;
    Engine::Curve PreferredDifficulty;
    float AlternatingDifficulty = 200;
    std::vector<Engine::Ref<Engine::ParticleSystem>> SharedParticleSystems;
    Engine::Ref<Engine::SceneObject> GameplayCanvas;
    std::uint32_t OcclusionLayers = 0xffffffffu;
    Engine::Ref<KorVane::Gameplay::DayNightCycleController> Sunlight;
    // In-level texts and counters.
    Engine::Ref<Engine::TextField> CurrentLevelText;
    Engine::Ref<Engine::TextField> CurrentTimeText;
    Engine::Ref<KorVane::Gameplay::LevelStarsView> ThreeStarsView;
    Engine::Ref<EnemiesCounter> HumanEnemiesCounter;
    Engine::Ref<EnemiesCounter> VehicleEnemiesCounter;
    Engine::Ref<EnemiesCounter> StructureEnemiesCounter;
    Engine::TemplateRef FloatingScoreTemplate;
    // Played when the scene runs without a game manager (loaded on its own).
    int StartLevel = 1;

    // The weapon buttons below GameplayCanvas, found at creation in hierarchy order.
    std::vector<Engine::Ref<KorVane::Combat::Weapons::WeaponSelectButton>> WeaponSelectButtons;

    Engine::Event<int> OnLoadLevel;
    Engine::Event<LevelGeneration::Cell&> OnCellBeginGameplay;
    Engine::Event<LevelGeneration::Cell&> OnCellCompleted;

    int ExecutionOrder() const override { return -2; }

    // IGameplayManager
    void LoadLevel(int levelNumber) override;
    void RestartLevel() override;
    Engine::SceneNode* GetSpawnParent() override { return &Node(); }
    KorVane::Combat::Fragments::FragmentsStorage* GetFragmentsParent(Engine::Collider& fragment) override;
    void PauseGameplayRequested() override;
    KorVane::Helpers::SharedParticleSystem* GetSharedParticleSystem(int index) override;

    // ILevelDirector
    int LevelNumber() const override { return levelNumber_; }
    LevelGeneration::Cell* CurrentCell() const override { return currentCell_.Get(); }
    void SetCurrentCell(LevelGeneration::Cell* cell) override;
    KorVane::Gameplay::DayTime* LevelDayTime() const override;

    // Play.
    int Stars() const { return stars_; }
    bool IsGameOver() const { return gameOver_; }
    // The revive of the level-lost screen clears it, and the lost level is in play again.
    void SetGameOver(bool value) {
        gameOver_ = value;
        if (!value && state_ == LevelState::Lost) state_ = LevelState::Playing;
    }
    LevelState State() const { return state_; }
    int CurrentCellIndex() const { return currentCellIndex_; }
    int CellsCount() const;
    const Engine::Bounds& MapBounds() const { return mapBounds_; }
    // Found by the tag "Player" the first time and whenever the cached one is gone.
    Player* GetPlayer();
    float PreferredLevelChallenge() const;
    float PreferredLevelDifficulty() const;
    static float LevelChallenge(int levelNumber);
    // level + 100000 x cell index, in wrapping arithmetic.
    static int CellPreparationSeed(int levelNumber, int cellIndex);

    void PrepareCellForGameplay(int index);
    void CallNextCellBeginGameplay();
    void CellCompleted(LevelGeneration::Cell& cell);
    void GameOver();
    int GetHighscore() const;
    bool DeductOneStar();
    // Kills of this level by team and kind.
    void CountKill(const NPC& npc);
    const std::array<std::array<std::int32_t, 3>, 3>& LevelKills() const { return levelKills_; }

    // Alarms from the player's (and allies') weapons.
    void PlayerProjectileHit(KorVane::Combat::Projectiles::Projectile& projectile, Engine::Vector3 hitPoint,
                             Engine::SceneObject* hitObject, bool isExplosion);
    void AlarmNPCsAfterExplosion(KorVane::Combat::Weapons::Explosion& explosion, Engine::Vector3 position);
    void BindWeapon(KorVane::Combat::Weapons::Weapon& weapon);
    void ResetAndDestroyInGameWeapons(bool destroy);
    void InitializeInGameWeapons();
    // Every frame the player's weapon fires; the squad answers it.
    // Every frame the player fires: the allied squad wakes at the first shot in a cell.
    void PlayerAttacksCurrentCell();

    // Waypoints of the level.
    void RegisterWaypoint(Waypoint& waypoint);
    bool UnreserveWaypoint(const NPC& npc);
    const std::vector<Engine::Ref<Waypoint>>& Waypoints() const { return waypoints_; }

    // In-level texts and counters (GameplayManagerTexts.cpp).
    void UpdateStarsUI();
    void UpdateEnemiesCounters();
    void UpdateEnemyCounter(NPCType type, const LevelGeneration::Cell& cell);
    void DisplayFloatingScore(Engine::Vector3 worldPosition, int score);
    void AnimateCurrentLevelText();
    void DisplayCurrentLevelTime();
    // The clock line as it is typed: "HH:MM", after the word the field held at creation.
    std::string ClockLine() const;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    // A level in play pauses when the window loses the focus.
    void OnFocus(bool focused) override;

private:
    void ShowLevelText();
    Engine::Task<> TypeClockLine(std::string line);
    void RefreshMapBounds();
    bool OpenMenu(const char* name);
    void CompleteCellPreparation(int index, bool animate);

    struct BoundWeapon {
        Engine::Ref<KorVane::Combat::Weapons::Weapon> weapon;
        unsigned hitId = 0;
        unsigned explosionId = 0;
    };

    int levelNumber_ = 0;
    bool loaded_ = false;
    int stars_ = NUMBER_OF_STARS_AT_LEVEL_START;
    std::int32_t startScore_ = 0;
    bool gameOver_ = false;
    LevelState state_ = LevelState::Playing;
    int currentCellIndex_ = 0;
    Engine::Ref<LevelGeneration::Cell> currentCell_;
    Engine::Bounds mapBounds_;
    std::vector<Engine::Ref<Waypoint>> waypoints_;
    std::vector<std::unique_ptr<KorVane::Helpers::SharedParticleSystem>> sharedEmitters_;
    std::vector<BoundWeapon> weapons_;
    DecisionClock npcTick_;
    Engine::Ref<Player> player_;
    Engine::Ref<Player> subscribedPlayer_;
    unsigned animationCompleteId_ = 0;
    std::array<std::array<std::int32_t, 3>, 3> levelKills_{};
    // What the clock field said in the scene, so a restart does not append to its own line.
    std::string clockPrefix_;
    bool clockPrefixTaken_ = false;
    // A restart replaces the running clock routine rather than starting a second one.
    std::shared_ptr<Engine::RoutineScope> clockRoutine_;
};

}  // namespace Brakmor
