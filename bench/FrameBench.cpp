// Time per frame of the engine loop: 1,000 objects with an updating
// component and 1,000 routines waiting on timers.
#include <benchmark/benchmark.h>

#include "engine/scene/Engine.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"

namespace {

class Spinner : public engine::Component {
public:
    void Update() override { object()->localEulerAngles.z += 90.0f * engine::Time::deltaTime(); }
};

engine::Routine Tick(int* counter, float period) {
    for (;;) {
        co_await engine::Wait(period);
        ++*counter;
    }
}

void BM_Frame(benchmark::State& state) {
    engine::Engine e;
    int ticks = 0;
    for (int i = 0; i < 1000; ++i) {
        engine::Object* o = e.CreateObject("Spinner");
        auto* s = o->AddComponent<Spinner>();
        s->StartRoutine(Tick(&ticks, 0.1f + 0.001f * i));
    }
    e.Step();
    for (auto _ : state) e.Step();
    benchmark::DoNotOptimize(ticks);
    state.SetLabel("1000 updating components, 1000 waiting routines");
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace
