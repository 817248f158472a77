#pragma once
// Routines: timed sequences written as C++20 coroutines.
//
//   engine::Routine Door::IE_Open(float delay) {
//       co_await engine::Wait(delay);          // game seconds
//       ...
//   }
//   StartRoutine(IE_Open(0.5f));               // owned by the starting component
//
// The first step runs inside StartRoutine; later steps run once a frame after
// Update. Wait(N) resumes at the first frame at which at least N seconds of
// game time have passed since the wait began (0 or less: the next frame).
// Routines due in the same frame resume in the order they were started.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class Component;
struct RoutineState;

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames come from free lists by size, kept close together so that a
        // frame's pass over many waiting routines stays in cache.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(o.handle) { o.handle = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine starts it under the awaiting routine's owner and
    // resumes once it has finished.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle awaiting);
    void await_resume() const noexcept {}

    Handle Release() {
        Handle h = handle;
        handle = {};
        return h;
    }

private:
    Handle handle;
};

// A handle to a started routine; empty once it finished or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    void Reset() {
        state = nullptr;
        id = 0;
    }

    // Awaiting a handle resumes once that routine has finished (at once when it has).
    bool await_ready() const noexcept { return !IsRunning(); }
    bool await_suspend(Routine::Handle awaiting);
    void await_resume() const noexcept {}

private:
    friend class Component;
    friend class Engine;
    friend struct RoutineState;
    RoutineHandle(RoutineState* s, uint64_t i) : state(s), id(i) {}
    RoutineState* Get() const;  // the routine's record while it is the one this handle names
    // Records are reused but never freed, so an old handle reads a record
    // whose id no longer matches.
    RoutineState* state = nullptr;
    uint64_t id = 0;
};

// --- awaitables ---

// Resumes at the first frame at which `seconds` of game time have passed.
struct Wait {
    explicit Wait(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes at the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes at the end of this frame, after drawing.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes at the first later frame at which the condition holds.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes at the first later frame at which the condition no longer holds.
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
