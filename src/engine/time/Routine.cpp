#include "engine/time/Routine.h"

#include <sanitizer/asan_interface.h>

#include <memory>
#include <new>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/base/Log.h"
#include "engine/time/Time.h"
#include "engine/time/detail/RoutineState.h"

namespace engine {
namespace {
RoutineState& StateOf(Routine::Handle h) { return *h.promise().state; }

// Coroutine frames by size class (32-byte steps up to 1 KB; larger ones go to
// the heap). Routines run on the main thread only, so the lists are plain.
// A free block keeps its link in its first word; the rest is poisoned under
// AddressSanitizer so that a stale frame is still caught.
class FramePool {
public:
    static constexpr std::size_t kStep = 32;
    static constexpr std::size_t kLargest = 1024;
    static constexpr std::size_t kChunk = 16 * 1024;

    static bool Fits(std::size_t size) { return size <= kLargest; }
    void* Take(std::size_t size) {
        Free*& head = heads[ClassOf(size)];
        if (!head) Refill(head, BlockOf(size));
        Free* block = head;
        ASAN_UNPOISON_MEMORY_REGION(block, BlockOf(size));
        head = block->next;
        return block;
    }
    void Give(void* p, std::size_t size) {
        auto* block = static_cast<Free*>(p);
        Free*& head = heads[ClassOf(size)];
        block->next = head;
        head = block;
        ASAN_POISON_MEMORY_REGION(reinterpret_cast<char*>(block) + sizeof(Free), BlockOf(size) - sizeof(Free));
    }

private:
    struct Free {
        Free* next;
    };
    static std::size_t ClassOf(std::size_t size) { return (size + kStep - 1) / kStep; }
    static std::size_t BlockOf(std::size_t size) { return ClassOf(size) * kStep; }
    // A new chunk carved into blocks, listed in address order so that frames
    // taken one after another sit side by side.
    void Refill(Free*& head, std::size_t block) {
        chunks.push_back(std::make_unique<std::byte[]>(kChunk));
        std::byte* base = chunks.back().get();
        const std::size_t count = kChunk / block;
        for (std::size_t i = count; i-- > 0;) {
            auto* f = reinterpret_cast<Free*>(base + i * block);
            f->next = head;
            head = f;
            ASAN_POISON_MEMORY_REGION(base + i * block + sizeof(Free), block - sizeof(Free));
        }
    }
    Free* heads[kLargest / kStep + 1] = {};
    std::vector<std::unique_ptr<std::byte[]>> chunks;
};

FramePool& Frames() {
    static FramePool* pool = new FramePool;  // outlives every static that might end a routine
    return *pool;
}

// Routine records, in chunks that are never freed (handles may outlive them).
struct StatePool {
    static constexpr std::size_t kChunk = 256;
    std::vector<std::unique_ptr<RoutineState[]>> chunks;
    RoutineState* free = nullptr;
    uint64_t lastId = 0;
};

StatePool& States() {
    static StatePool* pool = new StatePool;
    return *pool;
}

void BeginWait(Routine::Handle h, WaitKind kind) {
    RoutineState& s = StateOf(h);
    Engine& e = Engine::Get();
    s.kind = kind;
    s.waitStart = e.time;
    s.waitFrame = e.frame;
    s.waitSeconds = 0;
    s.condition = nullptr;
}
}  // namespace

void Routine::promise_type::unhandled_exception() {
    Log::Error("routine: an exception left a routine; it ends here");
}

void* Routine::promise_type::operator new(std::size_t size) {
    return FramePool::Fits(size) ? Frames().Take(size) : ::operator new(size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    if (FramePool::Fits(size)) Frames().Give(frame, size);
    else ::operator delete(frame, size);
}

RoutineState* RoutineState::Acquire() {
    StatePool& pool = States();
    if (!pool.free) {
        pool.chunks.push_back(std::make_unique<RoutineState[]>(StatePool::kChunk));
        RoutineState* chunk = pool.chunks.back().get();
        for (std::size_t i = StatePool::kChunk; i-- > 0;) {
            chunk[i].nextFree = pool.free;
            pool.free = &chunk[i];
        }
    }
    RoutineState* s = pool.free;
    pool.free = s->nextFree;
    s->nextFree = nullptr;
    s->id = ++pool.lastId;
    return s;
}

void RoutineState::Release(RoutineState* s) {
    StatePool& pool = States();
    s->handle = {};
    s->owner = nullptr;
    s->id = 0;
    s->waitFrame = 0;
    s->waitStart = s->waitSeconds = 0;
    s->order = 0;
    s->kind = WaitKind::None;
    s->running = s->done = s->stopped = false;
    s->condition = nullptr;
    s->child.Reset();
    s->prevOfOwner = s->nextOfOwner = nullptr;
    s->nextFree = pool.free;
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

bool Routine::await_suspend(Handle awaiting) {
    RoutineState* parent = awaiting.promise().state;
    Engine::Get().StartChildRoutine(parent, std::move(*this));
    // A child that finished in its first step lets the parent go straight on.
    return parent->child.IsRunning();
}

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
    StateOf(h).condition = condition;
}

void WaitWhile::await_suspend(Routine::Handle h) const {
    BeginWait(h, WaitKind::While);
    StateOf(h).condition = condition;
}

}  // namespace engine
