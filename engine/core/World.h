#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace Engine {

// Progress of an asynchronous scene load or unload.
class SceneOperation {
public:
    bool IsDone() const { return done_; }
    Event<> Completed;

private:
    friend class World;
    bool done_ = false;
};

// The loaded scenes, the dispatch of lifecycle callbacks, delayed calls and the frame.
// One World exists per process; tests reset it between cases.
class World {
public:
    static World& Current();
    // Destroys every scene and system, forgets delayed calls and handlers, resets time;
    // for tests and shutdown. References to the World stay valid.
    static void Reset();

    // Builds a scene's objects by name (set by the content loader); false when unknown.
    using SceneBuilder = std::function<bool(Scene& scene, const std::string& name)>;
    void SetSceneBuilder(SceneBuilder builder) { sceneBuilder_ = std::move(builder); }

    // Scenes.
    Scene& CreateScene(std::string name);
    // Loads at once, running creation hooks now; false when the builder refuses the name.
    bool LoadScene(const std::string& name);
    // Additive load; the scene is in place at the start of the next frame.
    void LoadSceneNextFrame(const std::string& name);
    std::shared_ptr<SceneOperation> LoadSceneAsync(const std::string& name);
    // Unloads at once (objects destroyed, memory released at the end of the frame).
    void UnloadScene(Scene& scene);
    // At the start of the next frame; a second request for the same scene is ignored (null).
    std::shared_ptr<SceneOperation> UnloadSceneAsync(Scene& scene);
    int SceneCount() const { return static_cast<int>(scenes_.size()); }
    Scene& SceneAt(int index) const { return *scenes_.at(static_cast<size_t>(index)); }
    Scene* FindScene(std::string_view name) const;
    Scene* ActiveScene() const { return active_; }
    void SetActiveScene(Scene& scene) { active_ = &scene; }
    Event<Scene&> SceneLoaded;
    Event<Scene&> SceneUnloaded;

    // Objects.
    SceneObject& CreateObject(std::string name, SceneNode* parent = nullptr);
    // Destroys at the end of the frame while a frame runs, else now.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    // Runs the destruction hooks now; memory goes at the end of the frame.
    void DestroyImmediate(SceneObject& object);

    // While a construction is open, added components wait; EndConstruction runs the
    // creation and enable hooks of everything below `roots`, in order of kinds, then
    // hierarchy order. Used by the content loader to build scenes and templates.
    void BeginConstruction() { ++constructionDepth_; }
    void EndConstruction(const std::vector<SceneObject*>& roots);
    bool Constructing() const { return constructionDepth_ > 0; }

    // Any active, enabled component of type T across the loaded scenes (including one whose
    // creation hook has not run yet), or null.
    template <class T>
    T* FindActive() const {
        for (const auto& scene : scenes_)
            for (const auto& object : scene->Objects())
                if (object->ActiveInHierarchy() && !object->destroyQueued_)
                    for (const auto& c : object->Components())
                        if (c->Enabled() && !c->destroyQueued_)
                            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void FindAllActive(std::vector<T*>& out) const {
        out.clear();
        for (const auto& scene : scenes_)
            for (const auto& object : scene->Objects())
                if (object->ActiveInHierarchy() && !object->destroyQueued_)
                    for (const auto& c : object->Components())
                        if (c->Enabled() && !c->destroyQueued_)
                            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    SceneObject* FindObjectWithTag(std::string_view tag) const;
    SceneObject* FindObject(std::string_view name) const;

    // Systems, created on first use and kept until Reset.
    template <class T>
    T& System() {
        auto it = systems_.find(typeid(T));
        if (it == systems_.end()) {
            auto owned = std::make_unique<T>();
            T& ref = *owned;
            AddSystem(typeid(T), std::move(owned));
            return ref;
        }
        return static_cast<T&>(*it->second);
    }
    template <class T>
    T* FindSystem() const {
        auto it = systems_.find(typeid(T));
        return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    // Takes the system out of the frame at once; inside a frame its memory lasts until the
    // frame ends, so a phase may remove any system, itself included.
    template <class T>
    void RemoveSystem() {
        RemoveSystem(typeid(T));
    }
    void RemoveSystem(std::type_index type);

    // The frame: see docs/frame.md.
    void Step(float unscaledDelta);
    bool InFrame() const { return inFrame_; }
    // Delivers OnPause to every live component.
    void SetPaused(bool paused);
    // Delivers OnFocus to every live component.
    void SetFocused(bool focused);
    // Delivers OnQuit, then unloads every scene.
    void Quit();
    bool QuitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

    // Delayed calls by name (Component::Schedule uses these).
    void ScheduleCall(Component& target, std::string_view method, float delay, float interval);
    void CancelCalls(const Component& target, std::string_view method);
    bool HasCall(const Component& target, std::string_view method) const;

    ~World();

private:
    // Calls `call` on every live component of an active object; a throwing hook is logged.
    template <class F>
    void DeliverToLive(const char* hook, F&& call);
    friend class SceneObject;
    friend class Component;

    World() = default;
    void AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system);
    void RunSystems(void (EngineSystem::*phase)());
    void RunPendingSceneOperations();
    void Register(Component& c);
    void ActivateSubtree(SceneObject& root);
    void CreateAndEnable(std::vector<Component*>& components);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void DestroyNow(SceneObject& object);
    void DestroyComponentNow(Component& c);
    void RunStartPass();
    void RunDelayedCalls();
    void FinishFrame();
    void RunPendingDestruction();
    void ReleaseDestroyed();
    void CompactDispatch();
    static bool DispatchesBefore(const Component* a, const Component* b);
    template <class F>
    void Dispatch(const std::vector<Component*> World::*hookList, F&& call);
    Scene* NewScene(std::string name);

    struct DelayedCall {
        Ref<Component> target;
        std::string method;
        double due;
        float interval;  // < 0: once
        unsigned long order;
    };
    struct PendingLoad {
        std::string name;
        std::shared_ptr<SceneOperation> operation;
    };

    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    int nextSceneHandle_ = 1;
    SceneBuilder sceneBuilder_;
    std::vector<PendingLoad> pendingLoads_;
    std::vector<std::pair<Scene*, std::shared_ptr<SceneOperation>>> pendingUnloads_;

    std::vector<Component*> dispatch_;  // created components by (order, sequence)
    bool dispatchDirty_ = false;
    // Created components whose OnStart has not run, so the start pass walks only these;
    // a subset of dispatch_, purged of destroyed ones with it.
    std::vector<Component*> unstarted_;
    bool unstartedSorted_ = true;
    // The parts of dispatch_ that override each per-frame hook, rebuilt with it.
    std::vector<Component*> fixedStepList_;
    std::vector<Component*> updateList_;
    std::vector<Component*> afterUpdateList_;
    unsigned long nextSequence_ = 1;
    int constructionDepth_ = 0;

    std::vector<Ref<SceneObject>> pendingDestroy_;
    std::vector<Ref<Component>> pendingComponentDestroy_;
    std::vector<std::unique_ptr<SceneObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    std::vector<std::unique_ptr<Scene>> sceneGraveyard_;

    std::vector<DelayedCall> calls_;
    unsigned long nextCallOrder_ = 0;

    std::unordered_map<std::type_index, std::unique_ptr<EngineSystem>> systems_;
    std::vector<EngineSystem*> orderedSystems_;
    std::vector<std::unique_ptr<EngineSystem>> retiredSystems_;  // removed during this frame

    bool inFrame_ = false;
    bool quitRequested_ = false;
};

// Shorthands.
inline void Destroy(SceneObject& o) { World::Current().Destroy(o); }
inline void Destroy(Component& c) { World::Current().Destroy(c); }

}  // namespace Engine
