#pragma once
// Removes its object after a delay and a final phase; the object's sprites
// fade out over the last second of that phase.
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

class TimeDestroyer : public engine::Component {
public:
    float time = 0;           // seconds of the final phase
    float delay = 0;          // seconds before the final phase
    float randomMin = 0;      // seconds: a random addition to the delay, from randomMin...
    float randomMax = 0;      // ...to randomMax
    float elapsedTime = 0;    // seconds left in the final phase (see ChangeLeftTime)
    bool destroyOnStart = true;  // start counting when the scene starts
    engine::RoutineHandle prevCo;  // the running count

    void Start() override;
    // Starts the whole count again: delay, then the final phase.
    void StartDestroy();
    // Starts the final phase at once.
    void DestoryNow();
    // Sets the seconds left until the object goes, in whichever phase the
    // count is: during the delay it ends the delay and the final phase runs
    // from these seconds (writing `elapsedTime` directly counts only in the
    // final phase). Set with no count running, it holds for the next count;
    // a later count starts from its own delay and time again.
    void ChangeLeftTime(float seconds);

    static void Describe(engine::Fields& f) {
        f("time", &TimeDestroyer::time);
        f("delay", &TimeDestroyer::delay);
        f("randomMin", &TimeDestroyer::randomMin);
        f("randomMax", &TimeDestroyer::randomMax);
        f("destroyOnStart", &TimeDestroyer::destroyOnStart);
        f.Method("StartDestroy", &TimeDestroyer::StartDestroy);
        f.Method("DestoryNow", &TimeDestroyer::DestoryNow);
        f.Method("ChangeLeftTime", &TimeDestroyer::ChangeLeftTime);
    }

private:
    engine::Routine IE_Destroy(bool bWithDelay);  // the delay (when asked), then the final phase
    bool bLeftTimeChanged = false;  // ChangeLeftTime was called for this count: its final phase keeps elapsedTime
};
