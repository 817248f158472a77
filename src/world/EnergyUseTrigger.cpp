/*
 * Charges the price first and then sends out the copy, whose flight is display alone: IE_Fly
 * changes neither the save nor the count. Each use runs its own routine, so several copies can be
 * in the air together. Without a save the use is free but still counted and flown.
 */
#include "world/EnergyUseTrigger.h"

#include <algorithm>

#include "core/GameSaveData.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Object.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "screens/UIGameHUD.h"

ENGINE_COMPONENT(EnergyUseTrigger);

void EnergyUseTrigger::OnEnergyUse() {
    GameSaveData* save = GameSaveData::instance;
    // The save never goes below 0, so a short balance would buy the action for less.
    if (save && save->GetForestEnergy() < Energy) return;
    ++TriggerCount;
    if (save) {
        save->OnUseForestEnergy(Energy);
        if (UIGameHUD::instance) UIGameHUD::instance->RefreshForestEnergy();
    }
    const engine::Vec3 from = startTransform ? startTransform->position() : object()->position();
    engine::Object* copy = energyObject.Instantiate(from);
    if (copy) StartRoutine(IE_Fly(engine::Ref<engine::Object>(copy)));
}

engine::Routine EnergyUseTrigger::IE_Fly(engine::Ref<engine::Object> copy) {
    co_await engine::NextFrame();
    // Without a start or target the copy stays where it was spawned.
    if (!copy || !startTransform || !targetTransform) co_return;
    const engine::Vec3 start = startTransform->position();
    const engine::Vec3 end = targetTransform->position();
    const float force = engine::Random::Range(-3.0f, 3.0f);
    const bool arc = !yCurve.keys().empty();
    // Captures by reference stay valid across the waits because these locals live in the
    // coroutine's frame.
    auto place = [&](float t) {
        const float u = std::clamp(t / kFlightTime, 0.0f, 1.0f);
        engine::Vec3 at = start + (end - start) * u;
        // At 1.75 s, u is 0.5: half the line plus the curve at 0.5 times force, whose sign can
        // turn the arc over.
        if (arc) at.y += yCurve.Evaluate(t / kFlightTime) * force;
        copy->SetPosition(at);
    };
    for (float t = 0; t < kFlightTime; t += engine::Time::deltaTime()) {
        if (!copy) co_return;
        place(t);
        co_await engine::NextFrame();
    }
    if (!copy) co_return;
    place(kFlightTime);  // lands on the target exactly
    if (engine::Object* endEffect = copy->Find("End_Effect")) endEffect->SetActive(true);
    if (auto* sound = copy->GetComponent<engine::AudioSource>()) sound->Play();
}
