// Time per frame of the engine loop, beside a plain loop doing the same work:
// N objects with an updating component and N routines waiting on timers (the
// per-object cost must not grow with N); and a headless frame of the mushroom
// glade, beside a plain loop calling the same components' frame calls.
#include <benchmark/benchmark.h>

#include <memory>
#include <queue>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Layers.h"
#include "engine/store/Settings.h"
#include "engine/time/Random.h"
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

float Period(int i, int n) { return 0.1f + 0.1f * i / n; }

void BM_Frame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::Engine e;
    int ticks = 0;
    for (int i = 0; i < n; ++i) {
        engine::Object* o = e.CreateObject("Spinner");
        auto* s = o->AddComponent<Spinner>();
        s->StartRoutine(Tick(&ticks, Period(i, n)));
    }
    e.Step();
    for (auto _ : state) e.Step();
    benchmark::DoNotOptimize(ticks);
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetLabel(std::to_string(n) + " updating components, " + std::to_string(n) + " waiting routines");
}
BENCHMARK(BM_Frame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same work by hand: a virtual update per object and the timers in a wake-time queue.
struct PlainSpinner {
    float angle = 0;
    virtual ~PlainSpinner() = default;
    virtual void Update(float dt) { angle += 90.0f * dt; }
};

void BM_Frame_Anchor(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<PlainSpinner>> spinners;
    struct Timer {
        double due;
        int index;
        bool operator>(const Timer& o) const { return due != o.due ? due > o.due : index > o.index; }
    };
    std::priority_queue<Timer, std::vector<Timer>, std::greater<>> timers;
    for (int i = 0; i < n; ++i) {
        spinners.push_back(std::make_unique<PlainSpinner>());
        timers.push({Period(i, n), i});
    }
    const float dt = 1.0f / 60.0f;
    double now = 0;
    int ticks = 0;
    std::vector<Timer> due;
    for (auto _ : state) {
        now += dt;
        for (auto& s : spinners) s->Update(dt);
        while (!timers.empty() && timers.top().due <= now) {
            due.push_back(timers.top());
            timers.pop();
        }
        for (const Timer& t : due) {
            ++ticks;
            timers.push({now + Period(t.index, n), t.index});
        }
        due.clear();
    }
    benchmark::DoNotOptimize(ticks);
    benchmark::DoNotOptimize(spinners.front()->angle);
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Frame_Anchor)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The mushroom glade as a headless run plays it, after its opening has settled.
struct Glade {
    std::unique_ptr<engine::SettingsStore> settings = engine::SettingsStore::OpenMemory();
    engine::LogCapture quiet;
    std::unique_ptr<engine::Engine> engine;
    bool loaded = false;
    Glade() {
        engine::Settings::SetCurrent(settings.get());
        engine = std::make_unique<engine::Engine>();
        engine::Layers::LoadTable();
        engine::Random::InitState(1);
        loaded = engine->LoadSceneNow("ForestMushroom");
        if (loaded) engine->StepFrames(600);
    }
    ~Glade() {
        engine.reset();
        engine::Settings::SetCurrent(nullptr);
    }
};

void BM_GladeFrame(benchmark::State& state) {
    Glade glade;
    if (!glade.loaded) {
        state.SkipWithError("the glade did not load");
        return;
    }
    for (auto _ : state) glade.engine->Step();
    state.counters["frames_per_s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["objects"] = static_cast<double>(glade.engine->Roots().size());
}
BENCHMARK(BM_GladeFrame)->Unit(benchmark::kMicrosecond);

// The components' own work alone: the glade's live components, called in a
// plain loop (fixed update at the fixed step's pace, update, late update).
void BM_GladeFrame_Anchor(benchmark::State& state) {
    Glade glade;
    if (!glade.loaded) {
        state.SkipWithError("the glade did not load");
        return;
    }
    std::vector<engine::Component*> live;
    auto collect = [&](engine::Object* o, auto& self) -> void {
        if (!o->activeSelf()) return;
        for (const auto& c : o->components())
            if (c->isActiveAndEnabled()) live.push_back(c.get());
        for (engine::Object* child : o->children()) self(child, self);
    };
    for (engine::Object* root : glade.engine->Roots()) collect(root, collect);
    double accumulator = 0;
    for (auto _ : state) {
        accumulator += glade.engine->FixedDelta();
        while (accumulator >= engine::Time::kFixedDeltaTime) {
            accumulator -= engine::Time::kFixedDeltaTime;
            for (engine::Component* c : live) c->FixedUpdate();
        }
        for (engine::Component* c : live) c->Update();
        for (engine::Component* c : live) c->LateUpdate();
    }
    state.counters["frames_per_s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["components"] = static_cast<double>(live.size());
}
BENCHMARK(BM_GladeFrame_Anchor)->Unit(benchmark::kMicrosecond);

}  // namespace
