/*
 * Each frame the storage turns its fragment count and the main thread's score into a performance
 * level and two speed bounds, then tests the fragments whose timers have run out. Level and bounds
 * are refreshed before that loop, so a test that reads them sees this frame's values. Slots below
 * the count are in use and the rest are empty; removal moves the last entry into the gap, so slot
 * numbers are not stable.
 */
#include "framework/Combat/Fragments/FragmentsStorage.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "framework/Combat/Fragments/CombinedMeshChunksManager.h"
#include "framework/Combat/Fragments/FragmentProps.h"
#include "framework/Helpers/Performance/PerformanceMonitor.h"

namespace KorVane::Combat::Fragments {

BRAKMOR_REFLECT(FragmentsStorage) { type.Field("State", &FragmentsStorage::State); }

// Thresholds grow with p, so a healthy main thread tolerates more fragments. In the Active state
// at p = 1 they are 300, 450, 650 and 1948, and 500 fragments give Medium; at p = 0 they are 100,
// 200, 300 and 1798, and the same 500 give Low. The highest is tested first because the first
// match wins.
PerformanceLevel FragmentsStorage::CalculatePerformanceLevel(FragmentsStorageState state, int n, float p) {
    const auto count = static_cast<float>(n);
    switch (state) {
        case FragmentsStorageState::Active:
            if (count >= 150 * p + 1798) return PerformanceLevel::Poor;
            if (count >= 350 * p + 300) return PerformanceLevel::Low;
            if (count >= 250 * p + 200) return PerformanceLevel::Medium;
            if (count >= 200 * p + 100) return PerformanceLevel::Good;
            return PerformanceLevel::Perfect;
        // Never worse than Medium here, however many fragments there are.
        case FragmentsStorageState::FutureCell:
            if (count >= 250 * p + 200) return PerformanceLevel::Medium;
            if (count >= 200 * p + 100) return PerformanceLevel::Good;
            return PerformanceLevel::Perfect;
        case FragmentsStorageState::Inactive: break;
    }
    return PerformanceLevel::Poor;
}

// The slot then holds an untested fragment, so a loop calling this must not advance.
void FragmentsStorage::RemoveAt(int slot) {
    --fragmentsCount_;
    fragments_[static_cast<size_t>(slot)] = std::move(fragments_[static_cast<size_t>(fragmentsCount_)]);
    fragments_[static_cast<size_t>(fragmentsCount_)].Reset();
}

void FragmentsStorage::FreeDeadSlots() {
    for (int i = 0; i < fragmentsCount_;) {
        if (fragments_[static_cast<size_t>(i)])
            ++i;
        else
            RemoveAt(i);
    }
}

bool FragmentsStorage::RegisterFragment(FragmentProps& fragment) {
    if (fragmentsCount_ >= FRAGMENTS_ARRAY_LIMIT) FreeDeadSlots();
    if (fragmentsCount_ >= FRAGMENTS_ARRAY_LIMIT) return false;
    fragments_[static_cast<size_t>(fragmentsCount_++)] = &fragment;
    return true;
}

void FragmentsStorage::UnregisterFragment(const FragmentProps& fragment) {
    for (int i = 0; i < fragmentsCount_; ++i)
        if (fragments_[static_cast<size_t>(i)] == &fragment) {
            RemoveAt(i);
            return;
        }
}

void FragmentsStorage::FreezeChildren() {
    int kept = 0;
    for (int i = 0; i < fragmentsCount_; ++i) {
        // The reference leaves its slot before the test and goes back only if the fragment stays
        // loose. Since kept never exceeds i, no unread slot is overwritten: if slots 1 and 3 of 5
        // freeze, 0, 2 and 4 end up in 0, 1 and 2.
        Engine::Ref<FragmentProps> ref = std::move(fragments_[static_cast<size_t>(i)]);
        fragments_[static_cast<size_t>(i)].Reset();
        FragmentProps* fragment = ref.Get();
        if (!fragment || fragment->CheckSleepingOrResting()) continue;
        fragments_[static_cast<size_t>(kept++)] = std::move(ref);
    }
    fragmentsCount_ = kept;
}

void FragmentsStorage::OnStart() { perfMon_ = Helpers::Performance::PerformanceMonitor::Find(); }

void FragmentsStorage::OnUpdate() {
    if (fragmentsCount_ == 0) return;
    // Gone fragments would otherwise count towards a poorer level.
    FreeDeadSlots();
    const Helpers::Performance::PerformanceMonitor* monitor = perfMon_.Get();
    mainThreadPerformance_ = monitor ? monitor->MainThreadTimePerformance() : 1.0f;
    const float p = mainThreadPerformance_;
    performanceLevel_ = CalculatePerformanceLevel(State, fragmentsCount_, p);
    velSqrMagTst_ = 0.05f * p + 0.05f;
    angSqrMagTst_ = 0.45f * p + 0.05f;

    const float now = Engine::Time::TimeSinceLevelLoad();
    CombinedMeshChunksManager* merger = nullptr;
    for (int i = 0; i < fragmentsCount_;) {
        FragmentProps* fragment = fragments_[static_cast<size_t>(i)].Get();
        if (!fragment) {
            RemoveAt(i);  // the slot takes the last fragment and is tested again
            continue;
        }
        if (fragment->Timer() > now) {
            ++i;
            continue;
        }
        // False keeps the fragment from unregistering itself; that would shift the slots, and the
        // RemoveAt below would then drop a different one.
        if (!fragment->CheckSleeping(false)) {
            fragment->SetTimer(now + FragmentProps::GROUNDED_CHECKING_INTERVAL);
            ++i;
            continue;
        }
        // Looked up at most until found, and only when something rests. Without a merger the
        // fragment still leaves the storage.
        if (!merger) merger = CombinedMeshChunksManager::Instance();
        if (merger) merger->AddFragment(fragment->Owner());
        RemoveAt(i);
    }
}

}  // namespace KorVane::Combat::Fragments
