#pragma once
// The scheduler's record of one started routine (engine-internal).
#include <functional>
#include <memory>

#include "engine/base/Handle.h"
#include "engine/time/Routine.h"

namespace engine {

enum class WaitKind { None, Time, NextFrame, EndOfFrame, Until, While, Child };

struct RoutineState {
    // What a due routine's turn reads comes first, in one cache line.
    Routine::Handle handle;
    std::shared_ptr<LifeToken> ownerLife;
    WaitKind kind = WaitKind::None;
    bool running = false;     // inside a step: its frame must not be destroyed
    bool done = false;
    bool stopped = false;
    uint64_t waitFrame = 0;   // frame in which the wait began
    double waitStart = 0;     // game time when the wait began
    double waitSeconds = 0;
    Component* owner = nullptr;
    uint64_t seq = 0;
    std::function<bool()> condition;
    std::weak_ptr<RoutineState> child;

    bool Finished() const { return done || stopped; }
    void DestroyFrame() {
        if (handle && !running) {
            handle.destroy();
            handle = {};
        }
    }
};

}  // namespace engine
