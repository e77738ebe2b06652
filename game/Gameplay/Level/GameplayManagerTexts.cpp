// The level director's texts during play: the caption, the typed clock line, the stars, the
// three enemy counters and the floating scores.
#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/pool/ObjectPool.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/UiTweens.h"
#include "framework/Gameplay/DayTime.h"
#include "framework/UI/FloatingText.h"
#include "game/Gameplay/Level/GameplayManager.h"
#include "game/Gameplay/LevelGeneration/Cell.h"
#include "game/Gameplay/UI/EnemiesCounter.h"

namespace Brakmor {

// Dividing by a float matters: in integer arithmetic 115 / 255 would be 0, while here it gives
// about 0.45.
const Engine::Color GameplayManager::COLOR_GREEN{115 / 255.0f, 255 / 255.0f, 71 / 255.0f, 1};
const Engine::Color GameplayManager::COLOR_RED{255 / 255.0f, 100 / 255.0f, 100 / 255.0f, 1};

namespace {
constexpr float CAPTION_FADE_DURATION = 0.5f;
constexpr float CAPTION_END_SCALE = 2.5f;
constexpr float CLOCK_FIRST_WAIT = 1;
constexpr float CLOCK_CHARACTER_INTERVAL = 0.05f;
constexpr float CLOCK_HOLD = 2.5f;
constexpr float COUNTER_STEP = 100;
}  // namespace

// Sets the caption to its starting look, then leaves the exit animation to AnimateCurrentLevelText
// after LEVEL_TEXT_DELAY. A call still pending from an earlier start is cancelled first, or it
// would fade the new caption too early.
void GameplayManager::ShowLevelText() {
    CancelScheduled("AnimateCurrentLevelText");
    Engine::TextField* caption = CurrentLevelText.Get();
    if (!caption) return;
    // Both targets are needed: the fade is registered on the text field, the scaling runs on its
    // node. A leftover tween would keep changing the scale and alpha that are reset below.
    Engine::Tweens::Kill(&caption->Node());
    Engine::Tweens::Kill(caption);
    // Shown again at every start: a restart in the same scene brings it back.
    caption->Owner().SetActive(true);
    caption->Node().SetLocalScale(Engine::Vector3::One());
    Engine::Color c = caption->GetColor();
    c.a = 1;
    caption->SetColor(c);
    caption->Text = "Level " + std::to_string(levelNumber_);
    Schedule("AnimateCurrentLevelText", LEVEL_TEXT_DELAY);
}

void GameplayManager::AnimateCurrentLevelText() {
    Engine::TextField* caption = CurrentLevelText.Get();
    if (!caption) return;
    // The explicit target is what lets ShowLevelText find and kill this fade.
    Engine::UiTweens::Fade(*caption, 0, CAPTION_FADE_DURATION)->SetEase(Engine::Ease::InCirc).SetTarget(caption);
    // The callback holds a Ref instead of the raw pointer because the field may be destroyed
    // before the tween ends. Fade and scaling last equally long, so the caption is switched off
    // once it is transparent.
    const Engine::Ref<Engine::TextField> ref = caption;
    Engine::Tweens::Scale(caption->Node(), CAPTION_END_SCALE, CAPTION_FADE_DURATION)
        ->SetEase(Engine::Ease::InCirc)
        .OnComplete([ref] {
            if (Engine::TextField* text = ref.Get()) text->Owner().SetActive(false);
        });
}

// With the prefix "Time" and no day-and-night controller this gives "Time, 00:00"; with an empty
// prefix only the hour remains.
std::string GameplayManager::ClockLine() const {
    const KorVane::Gameplay::DayTime* time = LevelDayTime();
    const std::string hour = time ? time->GetTime() : std::string("00:00");
    return clockPrefix_.empty() ? hour : clockPrefix_ + ", " + hour;
}

void GameplayManager::DisplayCurrentLevelTime() {
    Engine::TextField* clock = CurrentTimeText.Get();
    if (!clock) return;
    // The word the scene gave the field, taken once: restarts do not append to their own line.
    if (!clockPrefixTaken_) {
        clockPrefix_ = clock->Text;
        clockPrefixTaken_ = true;
    }
    // The old scope is stopped and a new one made, since the stopped flag stays set on the scope
    // the earlier routine still holds.
    if (clockRoutine_) clockRoutine_->stopped = true;
    clockRoutine_ = std::make_shared<Engine::RoutineScope>();
    // Ties the routine to the life of the director's object.
    clockRoutine_->owner = Owner().Life();
    Engine::Launch(TypeClockLine(ClockLine()), clockRoutine_);
}

// Takes the line by value so the coroutine keeps its own copy across the waits; a reference to the
// caller's temporary would dangle. For the five characters of "00:00" it runs 1 + 4 x 0.05 + 2.5 =
// 3.7 seconds.
Engine::Task<> GameplayManager::TypeClockLine(std::string line) {
    const Engine::Ref<Engine::TextField> field = CurrentTimeText.Get();
    if (!field) co_return;
    field->Owner().SetActive(true);
    field->Text = line;
    field->VisibleCharacters = 0;
    co_await Engine::WaitForSeconds(CLOCK_FIRST_WAIT);
    const int count = static_cast<int>(line.size());
    for (int shown = 1; shown <= count; ++shown) {
        // Checked again after each wait, because the field can be destroyed while the routine is
        // suspended.
        if (!field) co_return;
        field->VisibleCharacters = shown;
        if (shown < count) co_await Engine::WaitForSeconds(CLOCK_CHARACTER_INTERVAL);
    }
    co_await Engine::WaitForSeconds(CLOCK_HOLD);
    if (Engine::TextField* text = field.Get()) text->Owner().SetActive(false);
}

// The clamp comes before the narrowing cast: a count of -1 would otherwise turn into 255.
void GameplayManager::UpdateStarsUI() {
    if (KorVane::Gameplay::LevelStarsView* view = ThreeStarsView.Get())
        view->SetState(static_cast<std::uint8_t>(std::clamp(stars_, 0, NUMBER_OF_STARS_AT_LEVEL_START)));
}

// Lays out the counters from top to bottom without gaps; a counter at zero is hidden and takes no
// row. The soldiers' counter is never moved, it only decides where the others start.
void GameplayManager::UpdateEnemiesCounters() {
    const LevelGeneration::Cell* cell = currentCell_.Get();
    if (!cell) return;
    bool soldiersShown = false;
    if (EnemiesCounter* soldiers = HumanEnemiesCounter.Get()) {
        const int n = cell->CountEnemyHumanNPCs();
        soldiersShown = n > 0;
        if (soldiersShown) soldiers->SetNumber(n);
        soldiers->Owner().SetActive(soldiersShown);
    }
    // The step is subtracted before placing. With soldiers shown, vehicles go to -200 and
    // structures to -300; without soldiers or vehicles, structures move up to -100.
    float y = soldiersShown ? -COUNTER_STEP : 0;
    auto place = [&](EnemiesCounter* counter, int n) {
        if (!counter) return;
        if (n <= 0) {
            counter->Owner().SetActive(false);
            return;
        }
        y -= COUNTER_STEP;
        counter->SetNumber(n);
        counter->Owner().SetActive(true);
        if (auto* rect = counter->Owner().GetComponent<Engine::LayoutRect>())
            rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
    };
    place(VehicleEnemiesCounter.Get(), cell->CountEnemyVehicleNPCs());
    place(StructureEnemiesCounter.Get(), cell->CountEnemyStructureNPCs());
}

// Refreshes one number only. Visibility and rows stay as UpdateEnemiesCounters left them, so a
// counter that drops to zero shows 0 until that method runs again.
void GameplayManager::UpdateEnemyCounter(NPCType type, const LevelGeneration::Cell& cell) {
    EnemiesCounter* counter = nullptr;
    int n = 0;
    switch (type) {
        case NPCType::Structure: counter = StructureEnemiesCounter.Get(), n = cell.CountEnemyStructureNPCs(); break;
        case NPCType::Vehicle: counter = VehicleEnemiesCounter.Get(), n = cell.CountEnemyVehicleNPCs(); break;
        case NPCType::Human: counter = HumanEnemiesCounter.Get(), n = cell.CountEnemyHumanNPCs(); break;
    }
    if (counter) counter->SetNumber(n);
}

void GameplayManager::DisplayFloatingScore(Engine::Vector3 worldPosition, int score) {
    const Engine::Template* t = FloatingScoreTemplate.target;
    if (!t) return;
    Engine::SceneObject* object = Engine::World::Current().System<Engine::ObjectPool>().Spawn(
        *t, GameplayCanvas ? &GameplayCanvas->Node() : nullptr);
    KorVane::UI::FloatingText* text = object ? object->GetComponent<KorVane::UI::FloatingText>() : nullptr;
    if (!text) return;
    // A score of zero counts as a loss here and is drawn in red.
    text->Position(worldPosition).Score(score).ColorWithoutAlpha(score > 0 ? COLOR_GREEN : COLOR_RED);
    text->AnimateExplodingScore();
}

}  // namespace Brakmor
