/*
 * Delays a call by posting a small object that reposts itself until game time reaches its due
 * time.
 */
#include "services/platform/MainThreadAnswer.h"

#include <utility>

#include "engine/scene/Engine.h"

namespace platform {

namespace {

// Posted again every frame until its time has come.
struct DelayedAnswer {
    double due;
    std::function<void()> call;
    void operator()() const {
        engine::Engine* now = engine::Engine::Current();
        if (!now) return;
        // The margin absorbs rounding: due at 11, a frame at 10.9999995 already counts.
        if (now->time + 1e-6 >= due) call();
        else now->Post(*this);
    }
};

}  // namespace

void PostAfter(float delay, std::function<void()> call) {
    engine::Engine* e = engine::Engine::Current();
    if (!e || !call) return;
    e->Post(DelayedAnswer{e->time + delay, std::move(call)});
}

}  // namespace platform
