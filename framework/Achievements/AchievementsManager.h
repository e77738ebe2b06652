#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/RefCodecs.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "framework/Achievements/Achievement.h"
#include "framework/Helpers/DataPersistence/IDataPersistence.h"
#include "framework/Helpers/SingletonOnlyManualCreationAllowed.h"
#include "framework/Menus/IAchievementsList.h"

namespace KorVane::Achievements {

class UnlockedAchievementView;

// The achievements of the game, kept in "achievements.dat". Progress comes by achievement,
// list index, title or definition; every tier change queues a popup, shown one at a time.
// Rewards are paid by the popup, or at pause and quit for every change not paid yet, so an
// application killed in the background loses no reward.
class AchievementsManager : public Helpers::SingletonOnlyManualCreationAllowed<AchievementsManager>,
                            public Helpers::DataPersistence::IDataPersistence,
                            public Menus::IAchievementsList {
    BRAKMOR_REFLECTED(AchievementsManager, Engine::Component)

public:
    static constexpr const char* PERSISTENT_DATA_FILE_NAME = "achievements.dat";

    std::vector<Achievement> Achievements;
    Engine::TemplateRef UnlockedAchievementViewTemplate;
    Engine::Ref<Engine::Canvas> UnlockedAchievementCanvas;
    bool GameplayPauseOnNewAchievementUnlocked = true;

    Engine::Event<Achievement&> OnAchievementUnlocked;

    // Ahead of the wallets, so rewards paid at pause and quit are in the wallets' save.
    int ExecutionOrder() const override { return -11; }

    void RegisterValue(Achievement* achievement, std::int32_t value);
    void RegisterValue(int index, std::int32_t value);
    void RegisterValue(std::string_view title, std::int32_t value);
    void RegisterValue(const AchievementDefinition* definition, std::int32_t value);
    void RegisterProgress(Achievement* achievement, std::int32_t addedValue);
    void RegisterProgress(int index, std::int32_t addedValue);
    void RegisterProgress(std::string_view title, std::int32_t addedValue);
    void RegisterProgress(const AchievementDefinition* definition, std::int32_t addedValue);

    // None for an index outside the list or a title or definition that matches nothing.
    Achievement* Find(int index);
    Achievement* Find(std::string_view title);
    Achievement* Find(const AchievementDefinition* definition);

    std::int32_t GetNumberOfUnvisitedAchievements() const { return numberOfUnvisitedAchievements_; }
    void DecreaseNumberOfUnvisitedAchievements() { --numberOfUnvisitedAchievements_; }
    void CalculateNumberOfUnvisitedAchievements();

    // Popups waiting (the one on screen not counted).
    int QueuedPopupCount() const { return static_cast<int>(unlockedAchievements_.size()); }
    bool PopupDisplaying() const { return unlockedAchievementDisplaying_; }
    void UnlockedAchievementViewDestroyed(UnlockedAchievementView& view);

    // While playing: progress, tiers, badges and the queue cleared, the file untouched;
    // otherwise the file is deleted.
    void ResetProgress();

    void FromStream(Helpers::DataPersistence::BinaryReader& stream) override;
    void ToStream(Helpers::DataPersistence::BinaryWriter& stream) const override;

    // For the achievements list screen.
    int AchievementCount() const override { return static_cast<int>(Achievements.size()); }
    void InitializeView(Engine::SceneObject& view, int achievementIndex) override;
    void UpdateView(Engine::SceneObject& view) override;

    void OnCreate() override;
    void OnUpdate() override;
    void OnPause(bool paused) override;
    void OnQuit() override;
    void OnDestroy() override;

private:
    void Queue(Achievement& achievement, std::optional<UnlockedAchievement> record);
    void ShowNextPopup();
    void PayPendingRewards();
    void Save() const;

    std::deque<std::shared_ptr<UnlockedAchievement>> unlockedAchievements_;
    // The record whose popup is on screen, paid at pause or quit if the popup has not yet.
    std::shared_ptr<UnlockedAchievement> displayed_;
    bool unlockedAchievementDisplaying_ = false;
    std::int32_t numberOfUnvisitedAchievements_ = 0;
    Engine::Subscription popupDestroyed_;
};

}  // namespace KorVane::Achievements
