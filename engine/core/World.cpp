/*
 * Runs the game loop: one shared World owns the scenes and systems, and Step carries them through
 * a frame. CreateAndEnable brings a component up and registers it in the dispatch list and the
 * start queue; RunStartPass then starts it, and Dispatch calls its frame hooks. Destruction asked
 * for during a frame is queued for FinishFrame. Dead objects, components and scenes sit in
 * graveyards until the dispatch lists have been compacted, which lets the frame go on walking raw
 * component pointers.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/FrameTiming.h"
#include "engine/core/Log.h"
#include "engine/core/Routines.h"
#include "engine/core/Time.h"

namespace Engine {

namespace {
std::unique_ptr<World>& Instance() {
    static std::unique_ptr<World> world;
    return world;
}

// A failing hook is logged and the frame goes on.
template <class F>
void Guarded(Component& c, const char* hook, F&& f) {
    // Cancelling a routine is normal control flow and goes unlogged. Another exception that does
    // not derive from std::exception passes on to the caller.
    try {
        f();
    } catch (const RoutineCancelled&) {
    } catch (const std::exception& e) {
        Log::Error(c.GetType().name + "." + hook + " on '" + c.Name() + "' failed: " + e.what());
    }
}

// Pre-order: a parent comes before its children, and the stable sort in CreateAndEnable keeps that
// order among components of equal execution order.
void CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) {
    out.push_back(&root);
    for (SceneNode* c : root.Node().Children()) CollectSubtree(c->Owner(), out);
}
}  // namespace

World& World::Current() {
    auto& w = Instance();
    if (!w) w.reset(new World());
    return *w;
}

void World::Reset() {
    // The World keeps its identity, so references to it stay valid across a reset.
    World& w = Current();
    while (!w.scenes_.empty()) w.UnloadScene(*w.scenes_.back());
    Routines::CancelAll();
    w.pendingLoads_.clear();
    w.pendingUnloads_.clear();
    w.FinishFrame();
    w.calls_.clear();
    w.dispatch_.clear();
    w.dispatchDirty_ = false;
    w.unstarted_.clear();
    w.unstartedSorted_ = true;
    w.fixedStepList_.clear();
    w.updateList_.clear();
    w.afterUpdateList_.clear();
    w.constructionDepth_ = 0;
    w.active_ = nullptr;
    w.nextSceneHandle_ = 1;
    w.sceneBuilder_ = {};
    w.SceneLoaded.Clear();
    w.SceneUnloaded.Clear();
    // Moved out first: a system's destructor may still look systems up.
    auto systems = std::exchange(w.systems_, {});
    w.orderedSystems_.clear();
    systems.clear();
    w.retiredSystems_.clear();
    w.inFrame_ = false;
    w.quitRequested_ = false;
    Routines::CancelAll();
    Time::Reset();
}

World::~World() {
    orderedSystems_.clear();
    systems_.clear();
}

// ---- scenes -------------------------------------------------------------------------------

Scene* World::NewScene(std::string name) {
    scenes_.push_back(std::make_unique<Scene>(std::move(name), nextSceneHandle_++));
    Scene* scene = scenes_.back().get();
    if (!active_) active_ = scene;
    return scene;
}

Scene& World::CreateScene(std::string name) {
    Scene* scene = NewScene(std::move(name));
    scene->loaded_ = true;
    return *scene;
}

bool World::LoadScene(const std::string& name) {
    if (!sceneBuilder_) {
        Log::Error("no scene builder is set; cannot load scene '" + name + "'");
        return false;
    }
    Scene* scene = NewScene(name);
    // Holds back creation hooks while the builder adds objects and components, so that they run
    // only once the scene is complete.
    BeginConstruction();
    bool ok = false;
    try {
        ok = sceneBuilder_(*scene, name);
    } catch (const std::exception& e) {
        Log::Error("loading scene '" + name + "' failed: " + e.what());
    }
    if (!ok) {
        // Nothing of a half-built scene has run a hook; drop it whole.
        --constructionDepth_;
        auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == scene; });
        for (auto& object : scene->objects_) object->MarkDestroyed();
        sceneGraveyard_.push_back(std::move(*it));
        scenes_.erase(it);
        if (active_ == scene) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
        return false;
    }
    // Creation hooks may add or remove root nodes, so the list is taken before they run. loaded_
    // and SceneLoaded follow only after them.
    std::vector<SceneObject*> roots;
    for (SceneNode* n : scene->rootNodes_) roots.push_back(&n->Owner());
    EndConstruction(roots);
    scene->loaded_ = true;
    SceneLoaded.Invoke(*scene);
    return true;
}

void World::LoadSceneNextFrame(const std::string& name) { pendingLoads_.push_back({name, nullptr}); }

std::shared_ptr<SceneOperation> World::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<SceneOperation>();
    pendingLoads_.push_back({name, op});
    return op;
}

void World::UnloadScene(Scene& scene) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == &scene; });
    if (it == scenes_.end()) return;
    scene.unloadRequested_ = true;
    const std::vector<SceneNode*> roots = scene.rootNodes_;
    for (SceneNode* n : roots)
        if (!n->Owner().IsDestroyed()) DestroyNow(n->Owner());
    scene.loaded_ = false;
    // Find it again: destruction hooks may have loaded or unloaded other scenes.
    it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == &scene; });
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    if (active_ == &scene) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
    SceneUnloaded.Invoke(scene);
    sceneGraveyard_.push_back(std::move(owned));
}

// The flag is set at the request, so a second request gets null even before the unload has run.
// The work itself waits for RunPendingSceneOperations.
std::shared_ptr<SceneOperation> World::UnloadSceneAsync(Scene& scene) {
    if (scene.unloadRequested_) return nullptr;
    scene.unloadRequested_ = true;
    auto op = std::make_shared<SceneOperation>();
    pendingUnloads_.emplace_back(&scene, op);
    return op;
}

Scene* World::FindScene(std::string_view name) const {
    for (const auto& s : scenes_)
        if (s->Name() == name) return s.get();
    return nullptr;
}

void World::RunPendingSceneOperations() {
    // Unloads first, so that old objects are gone before new creation hooks run.
    auto unloads = std::exchange(pendingUnloads_, {});
    for (auto& [scene, op] : unloads) {
        const bool present =
            std::any_of(scenes_.begin(), scenes_.end(), [target = scene](auto& s) { return s.get() == target; });
        if (present) UnloadScene(*scene);
        op->done_ = true;
        op->Completed.Invoke();
    }
    // Taken only after the unloads have run, so a load asked for by an unload's hook still happens
    // in this pass, while one asked for during a load waits for the next.
    auto loads = std::exchange(pendingLoads_, {});
    for (auto& load : loads) {
        LoadScene(load.name);
        if (load.operation) {
            // LoadScene's result is not consulted, so done means the attempt is over, not that the
            // load succeeded.
            load.operation->done_ = true;
            load.operation->Completed.Invoke();
        }
    }
}

// ---- objects ------------------------------------------------------------------------------

SceneObject& World::CreateObject(std::string name, SceneNode* parent) {
    Scene* scene = parent ? parent->Owner().GetScene() : active_;
    if (!scene) scene = &CreateScene("Untitled");
    SceneObject& object = scene->CreateObject(std::move(name));
    if (parent) object.Node().SetParent(parent, false);
    return object;
}

SceneObject* World::FindObjectWithTag(std::string_view tag) const {
    for (const auto& scene : scenes_)
        for (const auto& o : scene->Objects())
            if (o->ActiveInHierarchy() && !o->destroyQueued_ && o->CompareTag(tag)) return o.get();
    return nullptr;
}

SceneObject* World::FindObject(std::string_view name) const {
    for (const auto& scene : scenes_)
        for (const auto& o : scene->Objects())
            if (o->ActiveInHierarchy() && !o->destroyQueued_ && o->Name() == name) return o.get();
    return nullptr;
}

// Outside a frame the object is destroyed on the spot. Within one it is only queued, but
// destroyQueued_ counts at once: FindObject and FindObjectWithTag skip it, and a repeated call
// does nothing.
void World::Destroy(SceneObject& object) {
    if (object.IsDestroyed() || object.destroyQueued_) return;
    if (!inFrame_) {
        DestroyNow(object);
        return;
    }
    object.destroyQueued_ = true;
    pendingDestroy_.emplace_back(&object);
}

// Deferred as for objects; the queued flag also keeps the component from being created, started or
// dispatched in the meantime.
void World::Destroy(Component& component) {
    if (component.IsDestroyed() || component.destroyQueued_) return;
    if (!inFrame_) {
        DestroyComponentNow(component);
        return;
    }
    component.destroyQueued_ = true;
    pendingComponentDestroy_.emplace_back(&component);
}

// Runs the destruction hooks at once, even in the middle of a frame. The memory still goes to the
// graveyard, so pointers held by a running dispatch remain readable.
void World::DestroyImmediate(SceneObject& object) {
    if (!object.IsDestroyed()) DestroyNow(object);
}

void World::DestroyNow(SceneObject& root) {
    if (root.IsDestroyed()) return;
    // Hooks may add or destroy components and children: walk handles, and go round again for
    // whatever they added below the root (a bounded number of times).
    std::vector<SceneObject*> objects;
    // If hooks add nothing, round 0 destroys the components and round 1 finds none left. Rounds up
    // to 7 run hooks; what round 8 still finds is marked destroyed without them. Both exits come
    // after a fresh collection, so objects holds the current subtree for the code below.
    for (int round = 0;; ++round) {
        objects.clear();
        CollectSubtree(root, objects);
        std::vector<Ref<Component>> live;
        for (SceneObject* o : objects)
            for (auto& c : o->components_)
                if (!c->IsDestroyed()) live.emplace_back(c.get());
        if (live.empty()) break;
        if (round == 8) {
            Log::Error("destroying '" + root.Name() + "': its hooks keep adding components; the rest go without hooks");
            for (auto& ref : live)
                if (Component* c = ref.Get()) c->StopAllRoutines(), c->MarkDestroyed();
            break;
        }
        // Disabling is a pass of its own, so the OnDestroy loop below starts only when these
        // OnDisable hooks are done. The handles are read again because a hook may have destroyed a
        // component.
        for (auto& ref : live)
            if (Component* c = ref.Get(); c && c->enableCalled_) DisableComponent(*c);
        for (auto& ref : live) {
            Component* c = ref.Get();
            if (!c) continue;
            c->StopAllRoutines();
            if (c->created_) Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
            c->MarkDestroyed();
        }
    }
    if (root.IsDestroyed()) return;  // a hook destroyed it already
    for (SceneObject* o : objects) o->MarkDestroyed();
    dispatchDirty_ = true;
    // Only the root is unlinked here. Each object then passes from its scene to the graveyard,
    // since callers up the stack may still hold pointers to it.
    root.Node().DetachFromParent();
    for (SceneObject* o : objects) graveyard_.push_back(o->GetScene()->Release(*o));
}

void World::DestroyComponentNow(Component& c) {
    if (c.IsDestroyed()) return;
    DisableComponent(c);
    if (c.created_) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    c.MarkDestroyed();
    dispatchDirty_ = true;
    auto& list = c.owner_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        // Kept until ReleaseDestroyed: dispatch_ and snapshots of it still hold this pointer and
        // test IsDestroyed on it.
        componentGraveyard_.push_back(std::move(*it));
        list.erase(it);
    }
}

// ---- lifecycle ----------------------------------------------------------------------------

void World::Register(Component& c) {
    // Dispatch sorts by the order stored here, then by sequence, so components of equal order run
    // in the order they were created: of two with order 0 and sequences 7 and 9, 7 goes first.
    c.sequence_ = nextSequence_++;
    c.order_ = c.ExecutionOrder();
    // A kind without its own reflection reports its base's: that tells nothing of its hooks.
    const TypeInfo& kind = c.GetType();
    c.frameHooks_ = kind.type == std::type_index(typeid(c)) ? kind.frameHooks : TypeInfo::AllFrameHooks;
    dispatch_.push_back(&c);
    dispatchDirty_ = true;
    unstarted_.push_back(&c);
    unstartedSorted_ = false;
}

void World::EndConstruction(const std::vector<SceneObject*>& roots) {
    // Constructions nest, and only the outermost end runs hooks, for the roots it is given. At
    // depth 2 the inner end drops the count to 1 and returns.
    if (constructionDepth_ > 0) --constructionDepth_;
    if (constructionDepth_ > 0) return;
    std::vector<Component*> list;
    for (SceneObject* root : roots) {
        std::vector<SceneObject*> objects;
        CollectSubtree(*root, objects);
        for (SceneObject* o : objects)
            if (o->ActiveInHierarchy())
                for (auto& c : o->components_) list.push_back(c.get());
    }
    CreateAndEnable(list);
}

void World::ActivateSubtree(SceneObject& root) {
    if (Constructing()) return;
    std::vector<SceneObject*> objects;
    CollectSubtree(root, objects);
    std::vector<Component*> list;
    for (SceneObject* o : objects)
        if (o->ActiveInHierarchy())
            for (auto& c : o->components_)
                if (!c->created_ || (c->enabled_ && !c->enableCalled_)) list.push_back(c.get());
    CreateAndEnable(list);
}

void World::CreateAndEnable(std::vector<Component*>& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const Component* a, const Component* b) { return a->ExecutionOrder() < b->ExecutionOrder(); });
    // Hold handles: a hook may destroy components further down the list.
    std::vector<Ref<Component>> refs(list.begin(), list.end());
    // Creation and enabling are interleaved: an enabled component gets OnCreate and then OnEnable
    // before the next one gets OnCreate. A hook cannot count on components later in the list being
    // created.
    for (auto& ref : refs) {
        Component* c = ref.Get();
        if (!c || c->destroyQueued_) continue;
        if (!c->created_) {
            c->created_ = true;
            Register(*c);
            Guarded(*c, "OnCreate", [&] { c->OnCreate(); });
        }
        // OnCreate, which runs even for a disabled component, may have destroyed, disabled or
        // enabled it, so the handle and flags are read again.
        c = ref.Get();
        if (c && c->enabled_ && !c->enableCalled_ && c->owner_->ActiveInHierarchy() && !c->destroyQueued_)
            EnableComponent(*c);
    }
}

void World::EnableComponent(Component& c) {
    if (c.enableCalled_) return;
    // Set before OnEnable so that a nested call returns at once. DisableComponent relies on it to
    // send OnDisable only after an OnEnable.
    c.enableCalled_ = true;
    Guarded(c, "OnEnable", [&] { c.OnEnable(); });
}

void World::DisableComponent(Component& c) {
    c.StopAllRoutines();
    if (!c.enableCalled_) return;
    c.enableCalled_ = false;
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

bool World::DispatchesBefore(const Component* a, const Component* b) {
    return a->order_ != b->order_ ? a->order_ < b->order_ : a->sequence_ < b->sequence_;
}

void World::CompactDispatch() {
    std::erase_if(dispatch_, [](const Component* c) { return c->IsDestroyed(); });
    std::erase_if(unstarted_, [](const Component* c) { return c->IsDestroyed(); });
    std::stable_sort(dispatch_.begin(), dispatch_.end(), DispatchesBefore);
    fixedStepList_.clear();
    updateList_.clear();
    afterUpdateList_.clear();
    for (Component* c : dispatch_) {
        if (c->frameHooks_ & TypeInfo::FixedStepHook) fixedStepList_.push_back(c);
        if (c->frameHooks_ & TypeInfo::UpdateHook) updateList_.push_back(c);
        if (c->frameHooks_ & TypeInfo::AfterUpdateHook) afterUpdateList_.push_back(c);
    }
    dispatchDirty_ = false;
}

template <class F>
void World::Dispatch(const std::vector<Component*> World::*hookList, F&& call) {
    if (dispatchDirty_) CompactDispatch();
    // Components that come up during the dispatch first run in the next one.
    const std::vector<Component*> list = this->*hookList;
    for (Component* c : list) {
        if (c->IsDestroyed() || c->destroyQueued_ || !c->enabled_ || !c->owner_->ActiveInHierarchy()) continue;
        call(*c);
    }
}

void World::RunStartPass() {
    if (dispatchDirty_) CompactDispatch();
    if (unstarted_.empty()) return;
    // The same order as a walk of the whole dispatch list would give.
    if (!unstartedSorted_) std::sort(unstarted_.begin(), unstarted_.end(), DispatchesBefore);
    // Components that come up during the pass wait for the next one, after those still waiting.
    std::vector<Component*> list = std::exchange(unstarted_, {});
    unstartedSorted_ = true;
    // Components that are not ready are moved to the front of the same list: with A, B, C and only
    // B disabled, B moves to slot 0 and the list is cut to length 1.
    size_t waiting = 0;
    for (Component* c : list) {
        if (c->IsDestroyed() || c->started_) continue;
        if (c->destroyQueued_ || !c->enabled_ || !c->owner_->ActiveInHierarchy()) {
            list[waiting++] = c;
            continue;
        }
        c->started_ = true;
        Guarded(*c, "OnStart", [&] { c->OnStart(); });
    }
    list.resize(waiting);
    // A hook may have destroyed one that was waiting (and compacted the lists meanwhile).
    std::erase_if(list, [](const Component* c) { return c->IsDestroyed(); });
    if (!unstarted_.empty()) {
        list.insert(list.end(), unstarted_.begin(), unstarted_.end());
        unstartedSorted_ = false;
    }
    unstarted_ = std::move(list);
}

void World::Step(float unscaledDelta) {
    const double cpuStart = FrameTiming::ThreadCpuSeconds();
    inFrame_ = true;
    Time::BeginFrame(unscaledDelta);
    RunPendingSceneOperations();
    RunSystems(&EngineSystem::BeginFrame);
    RunStartPass();

    // With a fixed delta of 0.02 this is ceil(16.67) + 1 = 18. At time scale 4 a capped frame adds
    // 1.33 s, about 66 steps; 18 run and TakeFixedSteps cuts the remainder to one step.
    const int maxSteps = static_cast<int>(std::ceil(Time::MaximumDeltaTime() / Time::FixedDeltaTime())) + 1;
    const int steps = Time::TakeFixedSteps(maxSteps);
    for (int i = 0; i < steps; ++i) {
        Time::SetInFixedStep(true);
        Dispatch(&World::fixedStepList_, [](Component& c) {
            // A component created after the start pass may already be in the list; it gets no
            // frame hook before its OnStart.
            if (c.started_) Guarded(c, "OnFixedStep", [&] { c.OnFixedStep(); });
        });
        RunSystems(&EngineSystem::FixedStep);
        Time::SetInFixedStep(false);
    }

    // A second pass, so that components that came up in the fixed steps can start before the first
    // OnUpdate.
    RunStartPass();
    Dispatch(&World::updateList_, [](Component& c) {
        if (c.started_) Guarded(c, "OnUpdate", [&] { c.OnUpdate(); });
    });
    RunSystems(&EngineSystem::Update);
    Routines::ResumeDue();
    RunDelayedCalls();
    Dispatch(&World::afterUpdateList_, [](Component& c) {
        if (c.started_) Guarded(c, "OnAfterUpdate", [&] { c.OnAfterUpdate(); });
    });
    RunSystems(&EngineSystem::AfterUpdate);
    RunSystems(&EngineSystem::Render);
    // Destruction comes after rendering and before EndFrame. A Destroy asked for in an EndFrame
    // phase is still queued, and waits for the next FinishFrame.
    FinishFrame();
    RunSystems(&EngineSystem::EndFrame);
    inFrame_ = false;
    retiredSystems_.clear();
    FrameTiming::Publish((FrameTiming::ThreadCpuSeconds() - cpuStart) * 1000.0);
}

void World::FinishFrame() {
    RunPendingDestruction();
    ReleaseDestroyed();
}

void World::RunPendingDestruction() {
    Routines::ResumeCancelled();
    // Destruction requested during the frame happens now, in request order.
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        // The queue is taken out before the walk because hooks may add to it; the outer loop picks
        // those up. In each round objects go before components.
        auto objects = std::exchange(pendingDestroy_, {});
        for (auto& ref : objects)
            if (SceneObject* o = ref.Get()) DestroyNow(*o);
        auto components = std::exchange(pendingComponentDestroy_, {});
        for (auto& ref : components)
            if (Component* c = ref.Get()) DestroyComponentNow(*c);
        Routines::ResumeCancelled();
    }
    // Must come before ReleaseDestroyed, as the lists still point at components whose memory it
    // frees.
    if (dispatchDirty_) CompactDispatch();
}

void World::ReleaseDestroyed() {
    graveyard_.clear();
    componentGraveyard_.clear();
    sceneGraveyard_.clear();
}

// Unlike Dispatch, this also reaches components that are disabled or not yet started, as long as
// they have been created and their object is active.
template <class F>
void World::DeliverToLive(const char* hook, F&& call) {
    if (dispatchDirty_) CompactDispatch();
    const std::vector<Component*> list = dispatch_;
    for (Component* c : list)
        if (!c->IsDestroyed() && c->owner_->ActiveInHierarchy()) Guarded(*c, hook, [&] { call(*c); });
}

void World::SetPaused(bool paused) {
    DeliverToLive("OnPause", [paused](Component& c) { c.OnPause(paused); });
}

void World::SetFocused(bool focused) {
    DeliverToLive("OnFocus", [focused](Component& c) { c.OnFocus(focused); });
}

void World::Quit() {
    quitRequested_ = true;
    DeliverToLive("OnQuit", [](Component& c) { c.OnQuit(); });
    while (!scenes_.empty()) UnloadScene(*scenes_.back());
    Routines::CancelAll();
    // Called from a hook, the frame still walks the destroyed components: their memory goes
    // when the frame ends.
    RunPendingDestruction();
    if (!inFrame_) ReleaseDestroyed();
}

// ---- delayed calls ------------------------------------------------------------------------

void World::ScheduleCall(Component& target, std::string_view method, float delay, float interval) {
    if (!target.GetType().FindMethod(method)) {
        Log::Error("no method '" + std::string(method) + "' can be called by name on " + target.GetType().name);
        return;
    }
    // A negative delay counts as 0, and a negative interval marks a call that runs once. The due
    // time is on the scaled clock, so waiting calls stand still at time scale 0.
    calls_.push_back({Ref<Component>(&target), std::string(method), Time::Now() + std::max(0.0f, delay), interval,
                      nextCallOrder_++});
}

// An empty method name matches the target's calls whatever their method, here and in HasCall.
void World::CancelCalls(const Component& target, std::string_view method) {
    std::erase_if(calls_, [&](const DelayedCall& c) {
        return c.target.Get() == &target && (method.empty() || c.method == method);
    });
}

bool World::HasCall(const Component& target, std::string_view method) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const DelayedCall& c) {
        return c.target.Get() == &target && (method.empty() || c.method == method);
    });
}

void World::RunDelayedCalls() {
    std::erase_if(calls_, [](const DelayedCall& c) { return !c.target; });
    const double now = Time::Now() + 1e-9;
    const unsigned long scheduledBefore = nextCallOrder_;  // calls made while running wait a frame
    // A repeating call runs at most once per pass. One due at 1.0 with interval 0.1 when now is
    // 1.3 runs once and moves to 1.1, then catches up over the following frames.
    std::vector<unsigned long> ran;
    for (;;) {
        // The earliest due call is searched for anew after each run, because a method may add or
        // cancel calls and so invalidate iterators.
        auto best = calls_.end();
        for (auto it = calls_.begin(); it != calls_.end(); ++it) {
            if (!it->target || it->due > now || it->order >= scheduledBefore) continue;
            if (std::find(ran.begin(), ran.end(), it->order) != ran.end()) continue;
            if (best == calls_.end() || it->due < best->due || (it->due == best->due && it->order < best->order))
                best = it;
        }
        if (best == calls_.end()) break;
        // The entry is copied, then erased or moved on, before its method runs: the method may
        // cancel its own call, and a one-time call no longer shows in HasCall.
        const DelayedCall call = *best;
        if (call.interval < 0) {
            calls_.erase(best);
        } else {
            // The floor keeps due moving forward when the interval is 0.
            best->due += std::max(call.interval, 1e-4f);
            ran.push_back(call.order);
        }
        Component* target = call.target.Get();
        if (const auto* method = target->GetType().FindMethod(call.method))
            Guarded(*target, call.method.c_str(), [&] { (*method)(target); });
    }
}

// ---- systems ------------------------------------------------------------------------------

void World::RunSystems(void (EngineSystem::*phase)()) {
    // A phase may add or remove systems: walk a snapshot, skipping the ones removed meanwhile;
    // one added first takes part in the next phase.
    const std::vector<EngineSystem*> list = orderedSystems_;
    // Comparing pointers is enough: a system removed during a frame stays allocated until Step
    // ends, so a new one cannot take its address meanwhile.
    for (EngineSystem* s : list)
        if (std::find(orderedSystems_.begin(), orderedSystems_.end(), s) != orderedSystems_.end()) (s->*phase)();
}

void World::RemoveSystem(std::type_index type) {
    auto it = systems_.find(type);
    if (it == systems_.end()) return;
    std::unique_ptr<EngineSystem> owned = std::move(it->second);
    systems_.erase(it);
    std::erase(orderedSystems_, owned.get());
    // Within a frame the system may be running the very phase that removed it, so deletion waits
    // for the end of Step; outside one it is deleted on return.
    if (inFrame_) retiredSystems_.push_back(std::move(owned));
}

void World::AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system) {
    EngineSystem* raw = system.get();
    systems_.emplace(type, std::move(system));
    orderedSystems_.push_back(raw);
    // Systems of equal Order keep the order in which they were added.
    std::stable_sort(orderedSystems_.begin(), orderedSystems_.end(),
                     [](const EngineSystem* a, const EngineSystem* b) { return a->Order() < b->Order(); });
}

}  // namespace Engine
