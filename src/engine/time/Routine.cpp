#include "engine/time/Routine.h"

#include "engine/scene/Engine.h"
#include "engine/base/Log.h"
#include "engine/time/Time.h"
#include "engine/time/detail/RoutineState.h"

namespace engine {
namespace {
RoutineState& StateOf(Routine::Handle h) { return *h.promise().state; }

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
    auto child = parent->child.lock();
    // A child that finished in its first step lets the parent go straight on.
    return child && !child->Finished();
}

bool RoutineHandle::IsRunning() const {
    auto s = state.lock();
    return s && !s->Finished();
}

bool RoutineHandle::await_suspend(Routine::Handle awaiting) {
    BeginWait(awaiting, WaitKind::Child);
    StateOf(awaiting).child = state;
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
