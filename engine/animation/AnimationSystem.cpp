/*
 * Keeps the lists of enabled animators and rig builders and drives them once per frame. Update
 * passes the frame's delta time to Evaluate, which runs the animators first and the rigs second,
 * because rigs adjust the poses the animators have just written. Both lists hold Refs, so an entry
 * whose object has gone is skipped.
 */
#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/animation/RigBuilder.h"
#include "engine/core/Time.h"

namespace Engine {

namespace {
template <class T>
void Insert(std::vector<Ref<T>>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.emplace_back(&item);
}
template <class T>
void Erase(std::vector<Ref<T>>& list, T& item) {
    // Dead references are dropped along with the item, so the list does not grow with destroyed
    // objects.
    std::erase_if(list, [&](const Ref<T>& r) { return !r || r.Get() == &item; });
}
}  // namespace

void AnimationSystem::Add(Animator& animator) { Insert(animators_, animator); }
void AnimationSystem::Remove(Animator& animator) { Erase(animators_, animator); }
void AnimationSystem::Add(RigBuilder& rig) { Insert(rigs_, rig); }
void AnimationSystem::Remove(RigBuilder& rig) { Erase(rigs_, rig); }

void AnimationSystem::Update() { Evaluate(Time::DeltaTime()); }

void AnimationSystem::Evaluate(float seconds) {
    // Copies: a root-motion handler may disable or destroy animators and rigs.
    const auto animators = animators_;
    for (const auto& ref : animators)
        if (Animator* a = ref.Get(); a && a->IsActiveAndEnabled()) a->Evaluate(seconds);
    // Copied only now, so a rig added or removed by a handler during the animator pass already
    // counts this frame.
    const auto rigs = rigs_;
    for (const auto& ref : rigs)
        if (RigBuilder* r = ref.Get(); r && r->IsActiveAndEnabled()) r->Evaluate();
}

}  // namespace Engine
