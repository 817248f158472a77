#pragma once
// A component gives a scene object behaviour. The engine calls, in order:
// Awake (at creation, inside the scene load or template instantiation, for
// objects active in hierarchy, else at their first activation), OnEnable,
// Start (once, before the first Update), then Update / LateUpdate /
// FixedUpdate each frame while enabled and active, OnDisable, OnDestroy.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Handle.h"
#include "engine/time/Routine.h"

namespace engine {

class Object;
struct ComponentType;
struct RoutineState;

class Component : public Tracked {
public:
    Component() = default;
    ~Component() override;
    // Components come from size-class blocks, so that those made together sit
    // together and a frame's pass over them streams through memory.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    // The object this component is on (never null while the component lives).
    Object* object() const { return owner; }

    // The enabled flag gates Update, LateUpdate and FixedUpdate.
    bool enabled() const { return bEnabled; }
    void SetEnabled(bool enable);
    bool isActiveAndEnabled() const;

    // Lifecycle hooks; see the header comment for the order. The per-frame
    // ones do nothing here and need not be called by an override: the engine
    // stops calling a component whose per-frame hook is this one.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { bNoUpdate = true; }
    virtual void LateUpdate() { bNoLateUpdate = true; }
    virtual void FixedUpdate() { bNoFixedUpdate = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The application went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool paused) {}
    // The application is about to quit; called before any OnDestroy.
    virtual void OnApplicationQuit() {}

    // Routines owned by this component: the first step runs inside this call;
    // they end unfinished when the component is destroyed or its object is
    // deactivated. Starting one on an inactive object is refused (logged).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // A delayed call owned like a routine; a delay of 0 runs at the next frame.
    void Invoke(std::function<void()> call, float delaySeconds);

    // The registered type name (or the C++ type name when not registered).
    std::string TypeName() const;

    // Content building: the flag alone, before any lifecycle call.
    void SetEnabledForBuild(bool enable);

    bool IsRemoved() const { return bRemoved; }
    bool HasStarted() const { return bStarted; }

private:
    friend class Object;
    friend class Engine;

    Object* owner = nullptr;
    RoutineState* routines = nullptr;  // the routines it owns, linked through their records
    uint64_t creationSeq = 0;  // rises with each component the engine registers
    uint32_t slot = 0;         // place in the engine's creation-order list
    bool bEnabled = true;
    bool bAwoken = false;
    bool bStarted = false;
    bool bStartQueued = false;
    bool bEnableNotified = false;  // OnEnable called, OnDisable owed
    bool bRemoved = false;  // destroyed (or queued for it) on its own
    bool bOwnerActive = true;  // the object's active-in-hierarchy state, kept by the object
    bool bNoUpdate = false;       // the per-frame hooks found to be the empty ones above
    bool bNoLateUpdate = false;
    bool bNoFixedUpdate = false;
};

}  // namespace engine
