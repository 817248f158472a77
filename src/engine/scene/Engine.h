#pragma once
// The engine: owns the scene objects, steps frames in a fixed order and holds
// the per-run services (time, routines, delayed calls, post queue, systems).
//
// Frame order: posted calls and input, pending Starts, fixed updates with the
// systems' fixed step, Update, routines and delayed calls, systems' animation
// step, LateUpdate, systems' drawing, end-of-frame waits, destruction, then a
// requested scene load.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Object.h"

namespace engine {

struct RoutineState;

// A facility that takes part in the frame (physics, animation, drawing...).
class System {
public:
    virtual ~System() = default;
    virtual void OnInput() {}
    virtual void OnFixedStep(float dt) {}
    virtual void OnAnimate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDraw() {}
    virtual void OnEndFrame() {}
    virtual void OnSceneUnloaded() {}
};

// An asynchronous scene load: progress rises from 0 to 1, then isDone.
struct AsyncLoad {
    std::string sceneName;
    float progress = 0;
    bool isDone = false;
    bool failed = false;
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this run (the most recently constructed one still alive).
    static Engine& Get();
    static Engine* Current();

    // --- frames ---
    void Step();                  // one frame with the fixed delta
    void StepFrames(int count);
    void StepSeconds(float seconds);  // frames until at least that much time has passed
    void SetFixedDelta(float seconds) { stepDelta = seconds; }  // default 1/60
    float FixedDelta() const { return stepDelta; }
    void SetRealTime(bool real) { bRealTime = real; }   // window build: real delta, capped
    int targetFrameRate = 60;
    int sleepTimeout = 0;         // screen sleep setting, 0 = system default, -1 = never

    // --- objects ---
    Object* CreateObject(std::string name, Object* parent = nullptr);
    // Ends the object (and its subtree) or the component at the end of this
    // frame, or after `delaySeconds`.
    void Destroy(Object* object, float delaySeconds = 0);
    void Destroy(Component* component, float delaySeconds = 0);
    // An active object by name, roots first in creation order, then depth-first.
    Object* Find(std::string_view name) const;
    // Roots in creation order (inactive included).
    std::vector<Object*> Roots() const;
    // Components of a type on active objects, in creation order.
    template <class T>
    std::vector<T*> FindObjectsOfType() const;
    template <class T>
    T* FindObjectOfType() const;
    void KeepAcrossLoads(Object* root);

    // --- scenes ---
    // Loads content/scenes/NAME.json at the end of this frame.
    void LoadScene(std::string_view name);
    std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string_view name);
    // Loads at once (tests and the first scene); false when missing or malformed.
    bool LoadSceneNow(std::string_view name);
    // Builds a scene from JSON text at once, as if loaded (tests).
    bool LoadSceneFromText(std::string_view sceneName, std::string_view json);
    const std::string& SceneName() const { return sceneName; }
    bool SceneExists(std::string_view name) const;

    // --- application state: tells every live component, in creation order ---
    void NotifyApplicationPause(bool paused);
    void NotifyApplicationQuit();
    // The game's own quit: the main loop ends after the frame that asked.
    void RequestQuit() { bQuitRequested = true; }
    bool QuitRequested() const { return bQuitRequested; }
    // The device counts as a touch platform, whose back key the game answers; default on.
    bool touchPlatform = true;

    // --- post queue: calls run once, on the main thread, at the next frame's start ---
    void Post(std::function<void()> call);

    // --- systems ---
    template <class T>
    T& GetSystem();               // created on first use, lives with the engine

    // --- for the engine's own parts ---
    double time = 0;
    double sceneLoadTime = 0;
    float delta = 0;
    uint64_t frame = 0;
    void RegisterComponent(Component* c);
    void QueueStart(Component* c);
    // After a change of a component's started, enabled or owner-active flag:
    // whether the frame's passes call it.
    void RefreshCallable(Component* c);
    // Changes whenever objects, components, parents, active or enabled flags
    // change, so that caches built from the scene know when to look again;
    // never the same in two engines.
    uint64_t StructureVersion() const { return structureVersion; }
    void OnHierarchyChanged();
    // Live components whose type passes `isA` (a test of the queried type
    // `query`), in creation order, removed ones as null; valid until the next
    // change of components.
    const std::vector<Component*>& ComponentsOfType(std::type_index query, bool (*isA)(Component*)) const;
    RoutineHandle StartRoutine(Component* owner, Routine routine);
    void StopRoutines(Component* owner);
    void StopRoutine(const RoutineHandle& handle);
    void StartChildRoutine(RoutineState* parent, Routine child);
    // Stops the routines of a component that is going away and forgets it as their owner.
    static void ReleaseRoutinesOf(Component* owner);
    void DestroyNow(Object* object);
    void DestroyComponentNow(Component* component);
    // While content is being built, added components wait for the tree to be complete.
    int buildDepth = 0;
    bool IsBuilding() const { return buildDepth > 0; }
    struct InputState;
    InputState& Input() { return *input; }

private:
    struct ComponentList;
    void FlushStarts();
    void RunRoutines(bool endOfFrame);
    void RunDestroys();
    void RunSceneLoad();
    void UnloadScene();
    void ResumeRoutine(RoutineState& r);
    void PlaceRoutine(RoutineState& r);
    void FreeRoutine(RoutineState& r);
    static void UnlinkFromOwner(RoutineState& r);
    void CompactRoutines();
    template <void (Component::*Hook)(), bool Component::*Unused>
    void CallEach(std::vector<uint64_t>& hookBits);
    void CompactComponents();
    void ForgetComponent(Component* c);

    friend class Object;
    std::vector<std::unique_ptr<Object>> roots;
    // Every registered component in creation order, null where one left (its
    // `slot` is its place here), and a bit per slot: those that are called
    // (started, enabled, on an active object; kept with the flags) and, per
    // hook, those whose hook is their own. A pass visits the set bits only, so
    // components on inactive objects or with empty hooks cost nothing per frame.
    std::vector<Component*> allComponents;
    size_t removedComponents = 0;
    std::vector<uint64_t> callableBits, updateBits, lateUpdateBits, fixedUpdateBits;
    std::vector<Ref<Component>> pendingStarts;
    // Components by their own type, and the answers to type queries (engine-internal).
    struct TypeBucket;
    struct TypeQuery;
    mutable std::vector<std::unique_ptr<TypeBucket>> buckets;
    mutable std::unordered_map<std::type_index, TypeBucket*> bucketOf;
    mutable std::unordered_map<std::type_index, std::unique_ptr<TypeQuery>> queries;
    uint64_t componentSeq = 0;
    uint64_t componentsVersion = 0;  // rises at every add and removal
    uint64_t structureVersion = 0;
    // Routines: every live one in start order (null where one ended), a bit
    // each for those looked at every pass and for the timed ones due in this
    // pass, those waiting on time by wake time (a wheel of slots), and the
    // ones of the pass under way. Bits in start order give a pass its order
    // without sorting, however many routines wait.
    struct TimedRoutine;
    std::vector<RoutineState*> routines;
    size_t routineHoles = 0;
    std::vector<uint64_t> polledBits;
    std::vector<uint64_t> dueBits;
    std::vector<std::vector<TimedRoutine>> wheel;
    int64_t wheelDone = -1;  // wheel slots up to this one are passed
    std::vector<RoutineState*> passing;
    bool inRoutinePass = false;
    struct PendingDestroy {
        Ref<Object> object;
        Ref<Component> component;
        double at;
    };
    std::vector<PendingDestroy> destroys;
    std::vector<std::function<void()>> posted;
    std::vector<std::pair<std::type_index, std::unique_ptr<System>>> systems;
    // Calls `call` on every system by index: a system created during the pass
    // (a first sound played from a tap) grows the list without breaking it.
    template <class F>
    void ForEachSystem(F&& call) {
        for (size_t i = 0; i < systems.size(); ++i) call(*systems[i].second);
    }
    std::unique_ptr<InputState> input;
    std::string sceneName;
    std::string requestedScene;
    std::shared_ptr<AsyncLoad> asyncLoad;
    int asyncFramesLeft = 0;
    float stepDelta = 1.0f / 60.0f;
    bool bRealTime = false;
    bool bQuitRequested = false;
    double fixedAccumulator = 0;
    uint64_t lastRealTicks = 0;
    Engine* previous = nullptr;
};

namespace detail {
template <class T>
bool IsComponentOf(Component* c) {
    return dynamic_cast<T*>(c) != nullptr;
}
template <class T>
T* CastComponent(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(c);
    else return dynamic_cast<T*>(c);
}
}  // namespace detail

template <class T>
std::vector<T*> Engine::FindObjectsOfType() const {
    std::vector<T*> out;
    for (Component* c : ComponentsOfType(typeid(T), &detail::IsComponentOf<T>))
        if (c && !c->IsRemoved() && c->object()->activeInHierarchy()) out.push_back(detail::CastComponent<T>(c));
    return out;
}

template <class T>
T* Engine::FindObjectOfType() const {
    for (Component* c : ComponentsOfType(typeid(T), &detail::IsComponentOf<T>))
        if (c && !c->IsRemoved() && c->object()->activeInHierarchy()) return detail::CastComponent<T>(c);
    return nullptr;
}

template <class T>
T& Engine::GetSystem() {
    for (auto& [type, sys] : systems)
        if (type == std::type_index(typeid(T))) return static_cast<T&>(*sys);
    systems.emplace_back(std::type_index(typeid(T)), std::make_unique<T>());
    return static_cast<T&>(*systems.back().second);
}

// Shorthands for the current engine.
inline Object* CreateObject(std::string name, Object* parent = nullptr) { return Engine::Get().CreateObject(std::move(name), parent); }
inline void Destroy(Object* o, float delay = 0) { Engine::Get().Destroy(o, delay); }
inline void Destroy(Component* c, float delay = 0) { Engine::Get().Destroy(c, delay); }

}  // namespace engine
