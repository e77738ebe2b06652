/*
 * Runs the game from start to shutdown as one registered instance that holds the settings, levels
 * and statistics. Creation connects scene events, menus and the mixer, then loads the save file.
 * Start then takes one of three routes: straight to a preset level, on to the start action, or to
 * the terms screen first. Pausing, quitting and destruction save the three stores again. These
 * steps check IsRegisteredInstance, so a duplicate neither loads nor saves.
 */
#include "framework/Gameplay/GameManager.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "framework/Gameplay/PoolableAudioSource.h"
#include "framework/Helpers/DataPersistence/DataHandler.h"
#include "framework/Helpers/GameTimeScaleController.h"
#include "framework/Helpers/Utils.h"
#include "framework/Menus/MenuController.h"

namespace KorVane::Gameplay {

using Helpers::DataPersistence::DataHandler;

BRAKMOR_REFLECT(GameManager) {
    type.Field("AudioMixer", &GameManager::AudioMixer)
        .Field("MenuSoundsAudioSource", &GameManager::MenuSoundsAudioSource)
        .Field("GameSoundsAudioSource", &GameManager::GameSoundsAudioSource)
        .Field("MusicAudioSource", &GameManager::MusicAudioSource)
        .Field("SoundSourceTemplate", &GameManager::SoundSourceTemplate)
        .Field("GameplayScenes", &GameManager::GameplayScenes)
        .Field("MainSceneCam", &GameManager::MainSceneCam)
        .Field("ItemsToHideDuringGameplay", &GameManager::ItemsToHideDuringGameplay)
        .Field("StartAction", &GameManager::StartAction)
        .Field("SpecialLevelRewards", &GameManager::SpecialLevelRewards)
        .Field("MenuTemplates", &GameManager::MenuTemplates)
        .Field("DisableGameInputWhenMenusVisible", &GameManager::DisableGameInputWhenMenusVisible);
}

namespace {
std::optional<int>& StartLevelOverride() {
    // A local static is created on first use, so the level can be set before a manager exists.
    static std::optional<int> level;
    return level;
}
}  // namespace

// Constructor and destructor are defined here, where MenuController is a complete type, as the
// unique_ptr that owns one needs to delete it.
GameManager::GameManager() = default;
GameManager::~GameManager() = default;

void GameManager::SetStartLevelOverride(std::optional<int> level) { StartLevelOverride() = level; }

void GameManager::OnCreate() {
    SingletonOnlyManualCreationAllowed::OnCreate();
    // The base class has to run first, as it decides which instance is registered. Leaving here
    // keeps a duplicate from subscribing, loading the save file or changing application settings.
    if (!IsRegisteredInstance()) return;  // a duplicate: its object is going
    if (Engine::Scene* scene = Owner().GetScene()) ownSceneName_ = scene->Name();
    if (!menuController_)
        menuController_ = std::make_unique<Menus::MenuController>(MenuTemplates, DisableGameInputWhenMenusVisible);
    Engine::World& world = Engine::World::Current();
    // Both callbacks capture a plain this pointer, so the subscriptions are members and OnDestroy
    // resets them.
    loadedSubscription_ = world.SceneLoaded.SubscribeScoped([this](Engine::Scene& s) { OnSceneLoaded(s); });
    unloadedSubscription_ = world.SceneUnloaded.SubscribeScoped([this](Engine::Scene& s) { OnSceneUnloaded(s); });
    ConnectMixer();
    DataHandler::LoadFromFile(SAVE_FILE_NAME, *this);

    Engine::Application::SetSleepTimeout(Engine::Application::NeverSleep);
    // With vertical sync off, the frame rate is left to the target set on the next line.
    Engine::Application::SetVSyncCount(0);
    Engine::Application::SetTargetFrameRate(TARGET_FRAME_RATE);
    // From here on only the log file and sinks see messages.
    Engine::Application::SetConsoleLogEnabled(false);
}

void GameManager::ConnectMixer() {
    // The function is handed to the settings and may be called after this object is gone, so it
    // holds a Ref and checks it. The mixer is looked up on each call, so a missing one is simply
    // skipped.
    settings_.SetMixer([self = Engine::Ref<GameManager>(this)](std::string_view parameter, float decibels) {
        if (self && self->AudioMixer) self->AudioMixer->SetFloat(parameter, decibels);
    });
}

void GameManager::OnStart() {
    if (!IsRegisteredInstance()) return;
    // On the first frame, when the overlay exists: a player whose progress cannot be kept is told.
    DataHandler::CheckFolderWritable();
    settings_.InitializeOnStartAfterLoading();

    // The level is taken and cleared in one step: a preset 7 serves one start, and the next takes
    // the usual route.
    if (const std::optional<int> level = std::exchange(StartLevelOverride(), std::nullopt)) {
        Engine::Log::Info("starting straight at level " + std::to_string(*level));
        BeginLevel(*level, false, false);
        return;
    }
    if (settings_.TermAndConditionsAccepted()) {
        CallStartAction();
        return;
    }
    // The callback goes to the menu and can outlive this call, so it holds a Ref rather than this.
    // OnStart ends without the start action, which then waits for that callback.
    const Engine::Ref<GameManager> self(this);
    const bool opened = menuController_ && menuController_->OpenMenu(TERMS_MENU_NAME, nullptr, [self] {
        if (self) self->CallStartAction();
    });
    // Without the terms screen the game does not start: nothing may run unaccepted.
    if (!opened)
        Engine::Log::Error("the terms screen could not be opened; the game waits for the terms to be accepted");
}

void GameManager::CallStartAction() {
    // Listeners run before the level is resumed, so they can prepare for it. With another
    // StartAction value the event is all that happens.
    if (OnGameStart.Count() > 0) OnGameStart.Invoke();
    if (StartAction == Gameplay::StartAction::ResumeCurrentLevel) ResumeCurrentLevel();
}

void GameManager::SetRenderOutsideSafeArea(bool value) {
    if (value != renderOutsideSafeArea_) Helpers::Utils::SetRenderOutsideSafeArea(value);
    renderOutsideSafeArea_ = value;
}

Engine::AssetRef<Engine::Sprite> GameManager::GetLevelRewardIcon(int level) const {
    // Levels already behind the player show no reward: at level 5, level 4 gives nothing while 5
    // and later are looked up. The first matching entry wins, so the order of SpecialLevelRewards
    // matters.
    if (level < LevelNumber()) return nullptr;
    for (const SpecialLevelReward& reward : SpecialLevelRewards)
        if (reward.IsLevelRewarded(level)) return reward.Icon;
    return nullptr;
}

const Engine::Template* GameManager::GetLevelRewardTemplate(int level) const {
    // The same cut-off and the same first match as in GetLevelRewardIcon; change both together, or
    // the icon shown would not fit the reward given.
    if (level < LevelNumber()) return nullptr;
    for (const SpecialLevelReward& reward : SpecialLevelRewards)
        if (reward.IsLevelRewarded(level)) return reward.RewardTemplate.target;
    return nullptr;
}

void GameManager::PauseGameplay() { Helpers::GameTimeScaleController::Instance()->PauseGameplay(); }

void GameManager::ResumeGameplay() { Helpers::GameTimeScaleController::Instance()->ResumeGameplay(); }

void GameManager::Vibrate(std::int64_t milliseconds) const {
    if (settings_.VibrationOn()) Engine::Platform::Vibrate(milliseconds);
}

void GameManager::ShowMenu(std::string_view name) {
    if (!menuController_ || !menuController_->OpenMenu(name, nullptr, {}))
        Engine::Log::Warning("menu '" + std::string(name) + "' could not be opened");
}

void GameManager::DeleteSavegames() {
    DataHandler::DeleteFile(SAVE_FILE_NAME);
    DataHandler::DeleteFile("wallets.dat");
    DataHandler::DeleteFile("achievements.dat");
}

// ---- saving ---------------------------------------------------------------------------------

void GameManager::FromStream(Helpers::DataPersistence::BinaryReader& stream) {
    // The settings come first, so a damaged or foreign file fills them with whatever its first
    // bytes are: they (terms accepted and ads removed above all) are taken only from a file
    // that reads to the end. Level results read before a failure are kept.
    Gameplay::GameSettings settings = settings_;
    settings.FromStream(stream);
    levels_.FromStream(stream);
    statistics_.FromStream(stream);
    // Reached only when all three reads return; an exception from one of them leaves settings_ as
    // it was.
    settings_ = std::move(settings);
}

void GameManager::ToStream(Helpers::DataPersistence::BinaryWriter& stream) const {
    // The order must match FromStream, which reads settings, levels and statistics one after
    // another. Swapping or inserting a part here alone would make the reader take one part's bytes
    // for another's.
    settings_.ToStream(stream);
    levels_.ToStream(stream);
    statistics_.ToStream(stream);
}

bool GameManager::Save() const { return DataHandler::SaveToFile(SAVE_FILE_NAME, *this); }

void GameManager::OnPause(bool paused) {
    // Mobile systems may end a paused app without a quit call, so this can be the last chance to
    // save. Resuming writes nothing.
    if (paused && IsRegisteredInstance()) Save();
}

void GameManager::OnQuit() {
    if (!IsRegisteredInstance()) return;
    // Saved before the scenes are unloaded, so the file holds the state from before any unload
    // handler runs.
    Save();
    UnloadPreviousScenes(false);
}

void GameManager::OnDestroy() {
    // A rejected duplicate holds only defaults and must not write them over the file.
    if (IsRegisteredInstance()) Save();
    loadedSubscription_.Reset();
    unloadedSubscription_.Reset();
    // The base class comes last, so the registration check above is made before its own clean-up.
    SingletonOnlyManualCreationAllowed::OnDestroy();
}

}  // namespace KorVane::Gameplay
