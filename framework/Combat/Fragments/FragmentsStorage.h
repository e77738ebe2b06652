#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "framework/Combat/Fragments/FragmentsStorageState.h"
#include "framework/Combat/Fragments/PerformanceLevel.h"

namespace KorVane::Helpers::Performance {
class PerformanceMonitor;
}

namespace KorVane::Combat::Fragments {

class FragmentProps;

// A level cell's loose fragments: watches them on timers and, once one rests, freezes it into
// static scenery and hands it to the mesh merger. How eagerly follows the number of fragments,
// the cell's state and the main thread's performance score.
class FragmentsStorage : public Engine::Component {
    BRAKMOR_REFLECTED(FragmentsStorage, Engine::Component)

public:
    static constexpr int FRAGMENTS_ARRAY_LIMIT = 2048;

    FragmentsStorageState State = FragmentsStorageState::FutureCell;
    bool IsActive() const { return State == FragmentsStorageState::Active; }

    int Count() const { return fragmentsCount_; }
    FragmentProps* At(int slot) const { return fragments_[static_cast<size_t>(slot)].Get(); }
    PerformanceLevel CurrentPerformanceLevel() const { return performanceLevel_; }
    float VelSqrMagTst() const { return velSqrMagTst_; }
    float AngSqrMagTst() const { return angSqrMagTst_; }

    // n fragments in the given state, at main-thread score p (1 = healthy).
    static PerformanceLevel CalculatePerformanceLevel(FragmentsStorageState state, int n, float p);

    // Slots whose fragment is gone are freed first, so only a storage full of live fragments
    // refuses one; false then.
    bool RegisterFragment(FragmentProps& fragment);
    void UnregisterFragment(const FragmentProps& fragment);
    // Freezes every slow fragment now, without handing it to the merger (a cell going inactive).
    void FreezeChildren();

    void OnStart() override;
    void OnUpdate() override;

private:
    // Swap-removes every slot whose fragment is gone.
    void FreeDeadSlots();
    void RemoveAt(int slot);

    std::array<Engine::Ref<FragmentProps>, FRAGMENTS_ARRAY_LIMIT> fragments_;
    int fragmentsCount_ = 0;
    Engine::Ref<Helpers::Performance::PerformanceMonitor> perfMon_;
    float mainThreadPerformance_ = 1;
    PerformanceLevel performanceLevel_ = PerformanceLevel::Perfect;
    float velSqrMagTst_ = 0.1f;
    float angSqrMagTst_ = 0.5f;
};

}  // namespace KorVane::Combat::Fragments
