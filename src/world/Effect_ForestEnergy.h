#pragma once
// A forest-energy spark that flies again and again from around this object to
// a target along two curves, bursting at the end; only its first five
// arrivals are heard.
#include "engine/animation/AnimationCurve.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"

class Effect_ForestEnergy : public engine::Component {
public:
    engine::Ref<engine::Object> effectObject;  // the spark, with a particle system
    engine::Ref<engine::Object> endEffect;     // the burst at the target, with a particle system; optional
    float randomPosIntensity = 0;  // world units: the start is scattered inside a ball this wide
    float duration = 2;            // seconds of one flight
    float restartDealy = 1;        // seconds between an arrival and the next start
    float startDelay = 0;          // seconds before each flight
    engine::Ref<engine::Object> targetPos;  // where the spark lands
    engine::AnimationCurve curveX;  // sideways offset over the flight (0..1), times a random px
    engine::AnimationCurve curveY;  // upward offset over the flight, times a random py
    float randomXMin = -2;
    float randomXMax = 2;
    float randomYMin = -2;
    float randomYMax = 2;
    int soundCount = 0;             // arrivals heard so far

    void Start() override;
    // Starts the flights over; a loop already running is replaced, not doubled.
    void StartEffect();

    static void Describe(engine::Fields& f);

private:
    engine::Routine IE_Loop();
    engine::RoutineHandle loopCo;  // the running flights
};
