// Time per frame of a busy field scene: 200 dynamic bodies falling onto and
// piling on a ground, with 100 point queries each frame (taps and catch tests).
#include <benchmark/benchmark.h>

#include "engine/physics/Collider2D.h"
#include "engine/scene/Engine.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

void BM_PhysicsFrame(benchmark::State& state) {
    engine::Engine engine;
    engine.SetFixedDelta(1.0f / 60.0f);
    engine::Object* ground = engine.CreateObject("PhysicsGround");
    ground->localPosition = {0, -5, 0};
    ground->AddComponent<engine::BoxCollider2D>()->size = {40, 1};
    for (int i = 0; i < 200; ++i) {
        engine::Object* o = engine.CreateObject("Bean");
        o->localPosition = {-10.0f + (i % 20), static_cast<float>(i / 20), 0};
        if (i % 2) o->AddComponent<engine::BoxCollider2D>()->size = {0.4f, 0.4f};
        else o->AddComponent<engine::CircleCollider2D>()->radius = 0.2f;
        o->AddComponent<engine::Rigidbody2D>();
    }
    engine.StepFrames(60);  // everything in the world and mostly landed
    int hits = 0;
    for (auto _ : state) {
        for (int q = 0; q < static_cast<int>(state.range(0)); ++q)
            hits += static_cast<int>(engine::Physics2D::OverlapPointAll({-10.0f + (q % 20), -4.0f + (q / 20) * 0.5f}).size());
        engine.Step();
    }
    benchmark::DoNotOptimize(hits);
    state.SetLabel(state.range(0) ? "one frame: 200 bodies, 100 point queries" : "one frame: 200 bodies, no queries");
}
BENCHMARK(BM_PhysicsFrame)->Arg(100)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
