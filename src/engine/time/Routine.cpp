/*
 * Connects suspended coroutines to the records the scheduler works from. Awaiting something writes
 * the kind of wait, its start and its details into the awaiting routine's RoutineState, reached
 * through the promise. Those records and the coroutine frames come from two process-wide pools,
 * and a RoutineHandle stays valid to query because it compares its id with the record's.
 */
#include "engine/time/Routine.h"

#include <memory>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/base/Log.h"
#include "engine/time/Time.h"
#include "engine/base/BlockPool.h"
#include "engine/time/detail/RoutineState.h"

namespace engine {
namespace {
// The promise's state must be set before the body reaches its first co_await, since it is
// dereferenced unchecked.
RoutineState& StateOf(Routine::Handle h) { return *h.promise().state; }

// Coroutine frames in 32-byte size classes up to 1 KB; larger ones go to the heap.
detail::BlockPool& Frames() {
    // Never deleted, so a frame destroyed during static teardown still has a pool to return to.
    static detail::BlockPool* pool = new detail::BlockPool(32, 1024);
    return *pool;
}

// Routine records, in chunks that are never freed (handles may outlive them).
struct StatePool {
    static constexpr std::size_t kChunk = 256;
    std::vector<std::unique_ptr<RoutineState[]>> chunks;
    // Head of the free list, linked through nextOfOwner.
    RoutineState* free = nullptr;
    uint64_t lastId = 0;
};

StatePool& States() {
    static StatePool* pool = new StatePool;
    return *pool;
}

// Call this before storing a wait's own details: it zeroes waitSeconds and drops the previous
// condition together with whatever that captured.
void BeginWait(Routine::Handle h, WaitKind kind) {
    RoutineState& s = StateOf(h);
    Engine& e = Engine::Get();
    s.kind = kind;
    s.waitStart = e.time;
    s.waitFrame = e.frame;
    s.waitSeconds = 0;
    if (s.hasCondition) {
        s.condition = nullptr;
        s.hasCondition = false;
    }
}
}  // namespace

// Returning from here takes the coroutine to its final suspend point, as a normal return does, so
// the frame still has to be destroyed.
void Routine::promise_type::unhandled_exception() {
    Log::Error("routine: an exception left a routine; it ends here");
}

void* Routine::promise_type::operator new(std::size_t size) { return Frames().Allocate(size); }

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept { Frames().Deallocate(frame, size); }

RoutineState* RoutineState::Acquire() {
    StatePool& pool = States();
    if (!pool.free) {
        pool.chunks.push_back(std::make_unique<RoutineState[]>(StatePool::kChunk));
        RoutineState* chunk = pool.chunks.back().get();
        // Pushed from last to first, so records are handed out in ascending address order.
        for (std::size_t i = StatePool::kChunk; i-- > 0;) {
            chunk[i].nextOfOwner = pool.free;
            pool.free = &chunk[i];
        }
    }
    RoutineState* s = pool.free;
    pool.free = s->nextOfOwner;
    s->nextOfOwner = nullptr;
    // Incremented before use: the first id is 1, and 0 stays the mark of a free record.
    s->id = ++pool.lastId;
    return s;
}

// Overwriting the record does not destroy the coroutine, so its frame must be gone before this
// call.
void RoutineState::Release(RoutineState* s) {
    StatePool& pool = States();
    *s = RoutineState{};  // id 0: handles to it read nothing
    s->nextOfOwner = pool.free;
    pool.free = s;
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle) handle.destroy();
        handle = o.handle;
        o.handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

// Ownership of the frame moves to the engine. Returning false resumes the parent at once instead
// of suspending it.
bool Routine::await_suspend(Handle awaiting) {
    RoutineState* parent = awaiting.promise().state;
    Engine::Get().StartChildRoutine(parent, std::move(*this));
    // A child that finished in its first step lets the parent go straight on.
    return parent->child.IsRunning();
}

// A reused record carries a higher id, so an old handle gets null rather than somebody else's
// routine.
RoutineState* RoutineHandle::Get() const { return state && state->id == id ? state : nullptr; }

bool RoutineHandle::IsRunning() const {
    RoutineState* s = Get();
    return s && !s->Finished();
}

bool RoutineHandle::await_suspend(Routine::Handle awaiting) {
    BeginWait(awaiting, WaitKind::Child);
    StateOf(awaiting).child = *this;
    return true;
}

void Wait::await_suspend(Routine::Handle h) const {
    BeginWait(h, WaitKind::Time);
    StateOf(h).waitSeconds = seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const { BeginWait(h, WaitKind::NextFrame); }

void EndOfFrame::await_suspend(Routine::Handle h) const { BeginWait(h, WaitKind::EndOfFrame); }

void WaitUntil::await_suspend(Routine::Handle h) const {
    BeginWait(h, WaitKind::Until);
    // Copied into the record after BeginWait, which would otherwise clear it.
    StateOf(h).condition = condition;
    StateOf(h).hasCondition = true;
}

void WaitWhile::await_suspend(Routine::Handle h) const {
    BeginWait(h, WaitKind::While);
    StateOf(h).condition = condition;
    StateOf(h).hasCondition = true;
}

}  // namespace engine
