// The gameplay-scene half of GameManager: level starts, additive loads and their callbacks,
// hiding the first scene's camera while a gameplay scene shows, and the level director.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/Gameplay/GameManager.h"

namespace KorVane::Gameplay {

bool GameManager::StartLevel(int levelNum) {
    if (levelNum > LevelNumber()) return false;
    return BeginLevel(levelNum, false, true);
}

void GameManager::ResumeCurrentLevel() { BeginLevel(LevelNumber(), true, false); }

bool GameManager::LevelLoadPending() const {
    // An immediate additive load is in place by the next frame, so a request is pending only
    // within the frame it was made in.
    return !pendingScene_.empty() && pendingFrame_ == Engine::Time::FrameCount();
}

bool GameManager::BeginLevel(int level, bool resume, bool counted) {
    if (GameplayScenes.empty()) {
        Engine::Log::Error("GameManager has no gameplay scenes; level " + std::to_string(level) + " cannot start");
        return false;
    }
    const bool pending = LevelLoadPending();
    if (!pending && !gameplaySceneName_.empty()) UnloadScene(gameplaySceneName_, true);
    if (menuController_ && menuController_->CountVisibleMenus() > 0) menuController_->CloseAllMenus();
    const std::string sceneName = GetGameplaySceneNameFromLevelNumber(level);
    gameplaySceneName_ = sceneName;
    wantedScene_ = sceneName;

    // A start while another one's scene is still on its way replaces it: the level loads once,
    // the last one asked for, and counts as played once.
    const bool alreadyCounted = pending && request_.counted;
    if (counted && !alreadyCounted) ++statistics_.TotalNoOfLevelsPlayed;
    request_ = {level, resume, counted || alreadyCounted};

    if (pending) {
        std::erase_if(callbacks_, [](const PendingCallback& c) { return c.levelStart; });
        callbacks_.push_back({{[this] { RunLevelStart(); }, sceneName}, true});
        // A different scene is asked for when the pending one has arrived (OnSceneLoaded).
        return true;
    }
    RequestSceneLoad(sceneName, true, [this] { RunLevelStart(); }, true);
    return true;
}

void GameManager::RunLevelStart() {
    IGameplayManager* director = GameplayManager();
    if (!director) return;
    director->LoadLevel(request_.resume ? LevelNumber() : request_.level);
}

void GameManager::QuitGameplayScene() {
    if (gameplaySceneName_.empty()) return;
    if (LevelLoadPending()) {
        // Still on its way: it is sent back when it arrives, and no level starts in it.
        std::erase_if(callbacks_, [](const PendingCallback& c) { return c.levelStart; });
    } else {
        UnloadScene(gameplaySceneName_, true);
    }
    gameplaySceneName_.clear();
    wantedScene_.clear();
}

std::string GameManager::GetGameplaySceneNameFromLevelNumber(int levelNumber) const {
    if (GameplayScenes.empty()) return {};
    Engine::Random::InitState(levelNumber);
    const int index = Engine::Random::Range(0, static_cast<int>(GameplayScenes.size()));
    return GameplayScenes[static_cast<size_t>(index)];
}

void GameManager::LoadScene(const std::string& sceneName, bool unloadPreviousScenes, std::function<void()> callback) {
    RequestSceneLoad(sceneName, unloadPreviousScenes, std::move(callback), false);
}

void GameManager::RequestSceneLoad(const std::string& sceneName, bool unloadPreviousScenes,
                                   std::function<void()> callback, bool levelStart) {
    Engine::World& world = Engine::World::Current();
    if (unloadPreviousScenes && world.SceneCount() > 1) UnloadPreviousScenes(true);
    if (callback) callbacks_.push_back({{std::move(callback), sceneName}, levelStart});
    if (unloadPreviousScenes)
        world.LoadSceneNextFrame(sceneName);
    else
        world.LoadSceneAsync(sceneName);
    if (levelStart) {
        pendingScene_ = sceneName;
        pendingFrame_ = Engine::Time::FrameCount();
    }
}

void GameManager::UnloadScene(const std::string& sceneName, bool useAsyncMode) {
    Engine::World& world = Engine::World::Current();
    if (world.SceneCount() <= 1) return;
    Engine::Scene* scene = world.FindScene(sceneName);
    if (!scene || scene == &world.SceneAt(0)) return;
    if (useAsyncMode)
        world.UnloadSceneAsync(*scene);
    else
        world.UnloadScene(*scene);
}

void GameManager::UnloadPreviousScenes(bool useAsyncMode) {
    Engine::World& world = Engine::World::Current();
    std::vector<Engine::Scene*> others;
    for (int i = 1; i < world.SceneCount(); ++i) others.push_back(&world.SceneAt(i));
    for (Engine::Scene* scene : others) {
        if (useAsyncMode) {
            world.UnloadSceneAsync(*scene);  // a second request for a scene is ignored
        } else if (world.FindScene(scene->Name()) == scene) {
            world.UnloadScene(*scene);
        }
    }
}

void GameManager::SetGameplayItemsActive(bool active) {
    if (Engine::Camera* camera = MainSceneCam.Get()) camera->Owner().SetActive(active);
    for (const auto& item : ItemsToHideDuringGameplay)
        if (Engine::SceneObject* object = item.Get()) object->SetActive(active);
}

void GameManager::OnSceneLoaded(Engine::Scene& scene) {
    if (Engine::Camera::EnabledCount() > 1 && MainSceneCam) SetGameplayItemsActive(false);

    if (scene.Name() == pendingScene_) {
        pendingScene_.clear();
        if (scene.Name() != wantedScene_) {
            // Superseded while on its way: send it back and ask for the wanted one.
            UnloadScene(scene.Name(), true);
            if (!wantedScene_.empty()) RequestSceneLoad(wantedScene_, true, nullptr, true);
        }
    }

    // Later-added first; taken off the list before running, so a callback may add others.
    std::vector<std::function<void()>> due;
    for (size_t i = callbacks_.size(); i-- > 0;) {
        if (callbacks_[i].record.SceneName != scene.Name()) continue;
        if (callbacks_[i].levelStart && scene.Name() != wantedScene_) continue;
        due.push_back(std::move(callbacks_[i].record.Callback));
        callbacks_.erase(callbacks_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (auto& callback : due) callback();
}

void GameManager::OnSceneUnloaded(Engine::Scene&) {
    Engine::Camera* camera = MainSceneCam.Get();
    if (Engine::Camera::EnabledCount() == 0 && camera && !camera->Owner().ActiveSelf()) SetGameplayItemsActive(true);
}

void GameManager::RegisterGameplayManager(IGameplayManager& director) { director_ = &director; }

void GameManager::UnregisterGameplayManager(IGameplayManager& director) {
    if (director_.Get() == &director) director_.Reset();
}

Engine::SceneNode* GameManager::GetSpawnParent() const {
    IGameplayManager* director = GameplayManager();
    return director ? director->GetSpawnParent() : nullptr;
}

Combat::Fragments::FragmentsStorage* GameManager::GetFragmentsParent(Engine::Collider& fragment) const {
    IGameplayManager* director = GameplayManager();
    return director ? director->GetFragmentsParent(fragment) : nullptr;
}

}  // namespace KorVane::Gameplay
