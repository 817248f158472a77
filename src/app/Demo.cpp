/*
 * Plays a small timed show: Start hands the work to a routine that lights one lantern per
 * interval, then raises onDone and schedules the end of the first lantern.
 */
#include "app/Demo.h"

#include "engine/scene/Engine.h"
#include "engine/base/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/store/Text.h"
#include "engine/time/Time.h"

ENGINE_COMPONENT(DemoLanternMaker);
ENGINE_COMPONENT(DemoFlicker);
ENGINE_COMPONENT(DemoBanner);

void DemoLanternMaker::Start() { StartRoutine(IE_LightAll()); }

engine::Routine DemoLanternMaker::IE_LightAll() {
    for (int i = 0; i < count; ++i) {
        engine::Object* lantern = engine::Instantiate(lanternTemplate, object());
        // A null lantern ends the whole routine, so onDone is not raised and no snuffing is
        // scheduled.
        if (!lantern) co_return;
        lantern->name = engine::Format("Lantern_{0:00}", i + 1);
        lantern->localPosition = {static_cast<float>(i) * 1.5f, 0, 0};
        lanterns.emplace_back(lantern);
        engine::Log::Info(engine::Format("{0:0.00} s: lit {1}", engine::Time::time(), lantern->name));
        co_await engine::Wait(interval);
    }
    onDone.Invoke();
    Invoke(
        [this] {
            // The list is empty when count is 0, and the lantern may be gone once the delay has
            // passed.
            if (lanterns.empty() || !lanterns.front()) return;
            engine::Log::Info(engine::Format("{0:0.00} s: {1} went out", engine::Time::time(), lanterns.front()->name));
            engine::Destroy(lanterns.front().get());
        },
        snuffDelay);
}

void DemoFlicker::Update() {
    elapsed += engine::Time::deltaTime();
    // Keeps the remainder: with steps of 0.1 s and a period of 0.25 s, the third frame reaches 0.3
    // and carries 0.05 over.
    if (elapsed >= period) {
        elapsed -= period;
        ++flickers;
    }
}

void DemoBanner::Show(std::string message) {
    text = std::move(message);
    engine::Log::Info(engine::Format("{0:0.00} s: banner \"{1}\"", engine::Time::time(), text));
}
