#pragma once
// A paid action: spends forest energy and flies a copy of an energy object
// from one place to another along an arc, lighting its end effect on arrival.
// Nothing happens while the player holds less energy than the price.
#include "engine/animation/AnimationCurve.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Template.h"
#include "engine/time/Routine.h"

class EnergyUseTrigger : public engine::Component {
public:
    static constexpr float kFlightTime = 3.5f;  // seconds from start to target

    int Energy = 10;                               // the price
    engine::Ref<engine::Object> startTransform;    // where the flight starts
    engine::Ref<engine::Object> targetTransform;   // where it lands
    engine::ObjectTemplate energyObject;           // copied for each use; its child "End_Effect" shows on landing
    engine::AnimationCurve yCurve;                 // arc over the flight (0..1); no keys: a straight line
    int TriggerCount = 0;                          // uses so far

    void OnEnergyUse();

    static void Describe(engine::Fields& f) {
        f("Energy", &EnergyUseTrigger::Energy);
        f("startTransform", &EnergyUseTrigger::startTransform);
        f("targetTransform", &EnergyUseTrigger::targetTransform);
        f("energyObject", &EnergyUseTrigger::energyObject);
        f("yCurve", &EnergyUseTrigger::yCurve);
        f("TriggerCount", &EnergyUseTrigger::TriggerCount);
        f.Method("OnEnergyUse", &EnergyUseTrigger::OnEnergyUse);
    }

private:
    engine::Routine IE_Fly(engine::Ref<engine::Object> copy);
};
