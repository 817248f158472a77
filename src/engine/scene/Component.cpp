/*
 * Manages a component's enabled state, routines and memory. SetEnabled records the flag and
 * informs the engine before it sends any notice to the component itself. Routines and delayed
 * calls run in the engine under this component as owner, which is how the destructor can release
 * them.
 */
#include "engine/scene/Component.h"

#include <typeinfo>

#include "engine/scene/Engine.h"
#include "engine/base/Log.h"
#include "engine/scene/Registry.h"
#include "engine/base/BlockPool.h"

namespace engine {
namespace {
// Blocks of 64 bytes, a cache line, up to 1 KB; larger components go to the heap.
detail::BlockPool& Blocks() {
    // Never deleted, so components destroyed during program exit still find their pool.
    static detail::BlockPool* pool = new detail::BlockPool(64, 1024);
    return *pool;
}

// Taken by value so that the coroutine keeps the function across the wait, after Invoke has
// returned.
Routine DelayedCall(std::function<void()> call, float delay) {
    co_await Wait(delay);
    call();
}
}  // namespace

void* Component::operator new(std::size_t size) { return Blocks().Allocate(size); }

void Component::operator delete(void* p, std::size_t size) noexcept { Blocks().Deallocate(p, size); }

// Routines cannot outlive their owner, however it ends.
Component::~Component() { Engine::ReleaseRoutinesOf(this); }

void Component::SetEnabled(bool enable) {
    if (bEnabled == enable) return;
    bEnabled = enable;
    if (Engine* e = Engine::Current()) {
        e->OnHierarchyChanged();
        e->RefreshCallable(this);
    }
    if (!owner || bRemoved || !bAwoken || !owner->activeInHierarchy()) return;
    if (enable) {
        if (!bEnableNotified) {
            // Set before the call, so that an OnEnable which disables its own component still gets
            // the matching OnDisable.
            bEnableNotified = true;
            OnEnable();
        }
        if (!bStarted) Engine::Get().QueueStart(this);
    } else if (bEnableNotified) {
        bEnableNotified = false;
        OnDisable();
    }
}

void Component::SetEnabledForBuild(bool enable) {
    bEnabled = enable;
    if (Engine* e = Engine::Current()) e->RefreshCallable(this);
}

bool Component::isActiveAndEnabled() const { return bEnabled && !bRemoved && owner && owner->activeInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) {
    // The component's own enabled flag is not tested: a disabled component on an active object can
    // still start routines.
    if (!owner || bRemoved || !owner->activeInHierarchy()) {
        Log::Warning("routine not started: object \"" + (owner ? owner->name : std::string("?")) + "\" is inactive");
        return {};
    }
    return Engine::Get().StartRoutine(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) { Engine::Get().StopRoutine(handle); }

void Component::StopAllRoutines() { Engine::Get().StopRoutines(this); }

void Component::Invoke(std::function<void()> call, float delaySeconds) {
    // Subject to the same check as StartRoutine: on an inactive object the call is dropped with a
    // warning.
    StartRoutine(DelayedCall(std::move(call), delaySeconds));
}

std::string Component::TypeName() const {
    if (const ComponentType* t = Registry::Get().FindByType(typeid(*this))) return t->name;
    return typeid(*this).name();
}

}  // namespace engine
