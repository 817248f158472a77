#pragma once
// The scheduler's record of one started routine (engine-internal).
#include <cstdint>
#include <functional>

#include "engine/time/Routine.h"

namespace engine {

enum class WaitKind : uint8_t { None, Time, NextFrame, EndOfFrame, Until, While, Child };

// Records live in one pool for the whole process and are reused, never freed:
// a handle that outlives its routine (or its engine) still reads a record.
struct alignas(64) RoutineState {
    // What a routine's turn in a pass reads, in the first cache line.
    Routine::Handle handle;
    Component* owner = nullptr;  // null once the owner is gone
    uint64_t id = 0;             // rises with each start, in every engine; 0 while free
    uint64_t waitFrame = 0;      // frame in which the wait began
    double waitStart = 0;        // game time when the wait began
    double waitSeconds = 0;
    uint32_t order = 0;          // place in the engine's start-order list
    WaitKind kind = WaitKind::None;
    bool running = false;        // inside a step: its frame must not be destroyed
    bool done = false;
    bool stopped = false;
    bool hasCondition = false;   // `condition` is set (it lies in the second line)

    std::function<bool()> condition;
    RoutineHandle child;
    // The owner's routines, linked through their records (StopRoutines walks
    // only these); while a record is free, `nextOfOwner` links the free list,
    // which keeps a record at two cache lines.
    RoutineState* prevOfOwner = nullptr;
    RoutineState* nextOfOwner = nullptr;

    bool Finished() const { return done || stopped; }
    void DestroyFrame() {
        if (handle && !running) {
            handle.destroy();
            handle = {};
        }
    }
    RoutineHandle MakeHandle() { return RoutineHandle(this, id); }

    // A fresh record with a new id, and the way back to the pool.
    static RoutineState* Acquire();
    static void Release(RoutineState* s);
};

}  // namespace engine
