#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/RefCodecs.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "framework/Combat/Teams/TeamsController.h"
#include "framework/Gameplay/GameSettings.h"
#include "framework/Gameplay/GameplayStatistics.h"
#include "framework/Gameplay/IGameplayManager.h"
#include "framework/Gameplay/LevelsData.h"
#include "framework/Gameplay/SceneLoadedCallback.h"
#include "framework/Gameplay/SpecialLevelReward.h"
#include "framework/Gameplay/StartAction.h"
#include "framework/Helpers/DataPersistence/IDataPersistence.h"
#include "framework/Helpers/SingletonOnlyManualCreationAllowed.h"
#include "framework/Menus/IMenuController.h"

namespace Engine {
class Scene;
class Template;
}  // namespace Engine

namespace KorVane::Gameplay {

class PoolableAudioSource;

// The root manager of the first scene: start-up, the records of "game.dat", the menu stack,
// the registered level director, gameplay scenes loaded beside the first scene, and sounds.
class GameManager : public Helpers::SingletonOnlyManualCreationAllowed<GameManager>,
                    public Helpers::DataPersistence::IDataPersistence {
    BRAKMOR_REFLECTED(GameManager, Engine::Component)

public:
    static constexpr const char* SAVE_FILE_NAME = "game.dat";
    static constexpr std::string_view TERMS_MENU_NAME = "TermsAndConditionsMenu";
    static constexpr int TARGET_FRAME_RATE = 60;

    GameManager();
    ~GameManager() override;

    int ExecutionOrder() const override { return -3; }

    // Tunable fields (set in the first scene).
    Engine::AssetRef<Engine::AudioMixer> AudioMixer;
    Engine::Ref<Engine::AudioSource> MenuSoundsAudioSource;
    Engine::Ref<Engine::AudioSource> GameSoundsAudioSource;
    Engine::Ref<Engine::AudioSource> MusicAudioSource;  // the scene plays the music through it
    Engine::TemplateRef SoundSourceTemplate;            // a PoolableAudioSource
    std::vector<std::string> GameplayScenes;
    Engine::Ref<Engine::Camera> MainSceneCam;
    std::vector<Engine::Ref<Engine::SceneObject>> ItemsToHideDuringGameplay;
    Gameplay::StartAction StartAction = Gameplay::StartAction::ResumeCurrentLevel;
    std::vector<SpecialLevelReward> SpecialLevelRewards;
    // The menu stack made at creation: the templates it opens by name, and whether game
    // input is off while a menu is open.
    std::vector<Engine::TemplateRef> MenuTemplates;
    bool DisableGameInputWhenMenusVisible = true;

    // The executable's "--level N": the next game manager to start loads level N straight
    // away, without the terms step and without OnGameStart. Set before the first scene loads;
    // taken once.
    static void SetStartLevelOverride(std::optional<int> level);

    // Records.
    int LevelNumber() const { return levels_.Count() + 1; }
    Gameplay::GameSettings& GameSettings() { return settings_; }
    const Gameplay::GameSettings& GameSettings() const { return settings_; }
    Gameplay::LevelsData& LevelsData() { return levels_; }
    const Gameplay::LevelsData& LevelsData() const { return levels_; }
    Gameplay::GameplayStatistics& GameplayStatistics() { return statistics_; }
    const Gameplay::GameplayStatistics& GameplayStatistics() const { return statistics_; }

    // The menu stack: made at creation unless one was given before.
    Menus::IMenuController* MenuController() const { return menuController_.get(); }
    void SetMenuController(std::unique_ptr<Menus::IMenuController> controller) {
        menuController_ = std::move(controller);
    }

    bool RenderOutsideSafeArea() const { return renderOutsideSafeArea_; }
    void SetRenderOutsideSafeArea(bool value);

    Engine::Event<> OnGameStart;
    // Raises OnGameStart, then runs StartAction.
    void CallStartAction();

    // Special rewards of levels not completed yet; null when none applies.
    Engine::AssetRef<Engine::Sprite> GetLevelRewardIcon(int level) const;
    const Engine::Template* GetLevelRewardTemplate(int level) const;

    Combat::Teams::TeamsController& TeamsController() { return teamsController_; }
    void NewRandomTeam() { teamsController_.NewRandomTeam(); }

    // Forward to the time-scale controller.
    void PauseGameplay();
    void ResumeGameplay();
    void Vibrate(std::int64_t milliseconds) const;
    void ShowMenu(std::string_view name);
    // Deletes "game.dat", "wallets.dat" and "achievements.dat"; what is in memory stays.
    void DeleteSavegames();

    // Gameplay scenes.
    // False, with nothing done, for a level above LevelNumber (or with no gameplay scene set).
    bool StartLevel(int levelNum);
    void ResumeCurrentLevel();
    void QuitGameplayScene();
    // Seeds the global generator with the level number, then draws the scene.
    std::string GetGameplaySceneNameFromLevelNumber(int levelNumber) const;
    void LoadScene(const std::string& sceneName, bool unloadPreviousScenes, std::function<void()> callback);
    void UnloadScene(const std::string& sceneName, bool useAsyncMode);
    void UnloadPreviousScenes(bool useAsyncMode);
    const std::string& LoadedGameplaySceneName() const { return gameplaySceneName_; }
    int PendingCallbackCount() const { return static_cast<int>(callbacks_.size()); }

    // The level director.
    void RegisterGameplayManager(IGameplayManager& director);
    void UnregisterGameplayManager(IGameplayManager& director);
    IGameplayManager* GameplayManager() const { return director_.Get(); }
    Engine::SceneNode* GetSpawnParent() const;
    Combat::Fragments::FragmentsStorage* GetFragmentsParent(Engine::Collider& fragment) const;

    // Sounds; nothing plays while the sound volume is below GameSettings::LOW_VOLUME.
    void PlayMenuSound(const Engine::AssetRef<Engine::AudioClip>& clip);
    void PlayGameSound(const Engine::AssetRef<Engine::AudioClip>& clip);
    // A pooled positional source under the spawn parent; null below the gate.
    PoolableAudioSource* PlayGameSound(Engine::Vector3 position, const Engine::AssetRef<Engine::AudioClip>& clip,
                                       float pitch, float volume);
    // Pitch follows the time scale.
    PoolableAudioSource* PlayGameSound(Engine::Vector3 position, const Engine::AssetRef<Engine::AudioClip>& clip,
                                       float volume);
    // One clip drawn from the list, at volume 1; null for an empty list.
    PoolableAudioSource* PlayGameSound(Engine::Vector3 position,
                                       std::span<const Engine::AssetRef<Engine::AudioClip>> clips);

    // "game.dat": settings, level results, statistics.
    void FromStream(Helpers::DataPersistence::BinaryReader& stream) override;
    void ToStream(Helpers::DataPersistence::BinaryWriter& stream) const override;
    bool Save() const;

    void OnCreate() override;
    void OnStart() override;
    void OnPause(bool paused) override;
    void OnQuit() override;
    void OnDestroy() override;

private:
    struct PendingCallback {
        SceneLoadedCallback record;
        bool levelStart = false;
    };
    struct LevelRequest {
        int level = 0;
        bool resume = false;
        bool counted = false;
    };

    bool BeginLevel(int level, bool resume, bool counted);
    bool LevelLoadPending() const;
    void RequestSceneLoad(const std::string& sceneName, bool unloadPreviousScenes, std::function<void()> callback,
                          bool levelStart);
    void RunLevelStart();
    void OnSceneLoaded(Engine::Scene& scene);
    void OnSceneUnloaded(Engine::Scene& scene);
    void SetGameplayItemsActive(bool active);
    void ConnectMixer();
    bool SoundGateOpen() const { return settings_.IsSoundOn(); }

    Gameplay::GameSettings settings_;
    Gameplay::LevelsData levels_;
    Gameplay::GameplayStatistics statistics_;
    std::unique_ptr<Menus::IMenuController> menuController_;
    Combat::Teams::TeamsController teamsController_;
    Engine::Ref<IGameplayManager> director_;
    bool renderOutsideSafeArea_ = true;
    std::string ownSceneName_;

    std::string gameplaySceneName_;
    std::vector<PendingCallback> callbacks_;
    LevelRequest request_;
    // The scene asked of the engine and not reported loaded yet, the frame it was asked in,
    // and the scene the newest level start wants (a different one replaces it on arrival).
    std::string pendingScene_;
    long pendingFrame_ = -1;
    std::string wantedScene_;

    Engine::Subscription loadedSubscription_;
    Engine::Subscription unloadedSubscription_;
};

}  // namespace KorVane::Gameplay
