/*
 * Supplies the shared throw loop with its timings, its force ranges, this actor's idle timer and a
 * callback that makes the prop, and keeps the loop's handle so it can be stopped.
 */
#include "world/Actor_ChichiCarrot.h"

#include "core/GameSaveData.h"
#include "engine/scene/Object.h"
#include "engine/time/Random.h"
#include "world/FieldCatch.h"

ENGINE_COMPONENT(Actor_ChichiCarrot);

namespace {
constexpr float kIdleMotionPeriod = 0.7f;
}  // namespace

void Actor_ChichiCarrot::Start() {
    world::ThrowLoop loop;
    loop.minWait = 3;
    loop.maxWait = 5;
    loop.throwState = "Throw_Carrot";
    loop.windUp = 3;
    loop.minForceX = 100;
    loop.maxForceX = 119;
    loop.minForceY = 220;
    loop.maxForceY = 329;
    co_Throw = StartRoutine(IE_RandomThrow(loop));
}

void Actor_ChichiCarrot::OnLateUpdate() {
    Actor_Normal::OnLateUpdate();
    // Works on the same timer that the base step has just advanced, so the order of the two calls
    // matters.
    world::IdleMotionStep(*this, idleElapsedTime, kIdleMotionPeriod, 2);
}

engine::Routine Actor_ChichiCarrot::IE_RandomThrow(world::ThrowLoop loop) {
    return world::IE_ThrowLoop(this, loop, &idleElapsedTime, [this](engine::Vec2 force) {
        if (GameSaveData::instance) ThrowPotato(force);  // props only in a running game
    });
}

void Actor_ChichiCarrot::ThrowPotato(engine::Vec2 force) {
    // The upper bound is left out, so the spin is a whole number from -100 to 99.
    float torque = static_cast<float>(engine::Random::Range(-100, 100));
    world::ThrowProp(carrotObject, world::ThrowPoint(throwTransform.get(), object()), force, torque);
}

void Actor_ChichiCarrot::StopPotatoThrow() { StopRoutine(co_Throw); }
