// Time per frame of a busy field scene: 200 dynamic bodies falling onto and
// piling on a ground, with 100 point queries each frame (taps and catch
// tests), beside Box2D alone on the same world with the same queries.
//
// A pile that comes to rest costs far less a frame than one still moving, so
// a run of any length would weigh the two differently: each scene is timed
// for its first busy frames only and then built again (untimed), and both
// sides time the same frames whatever their iteration counts.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"

namespace {

constexpr int kBodies = 200;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStep = 0.02f;  // the engine's fixed step
constexpr int kSettleFrames = 60;     // before timing: everything in the world and falling or landed
constexpr int kFramesPerScene = 300;  // timed, all of them with bodies still moving

b2Vec2 QueryPoint(int q) { return {-10.0f + (q % 20), -4.0f + (q / 20) * 0.5f}; }
b2Vec2 BodyPoint(int i) { return {-10.0f + (i % 20), static_cast<float>(i / 20)}; }

// Before each timed frame: a scene timed for kFramesPerScene frames is built again, untimed.
template <class Scene>
void RenewWhenTimed(benchmark::State& state, std::unique_ptr<Scene>& scene, int& frame) {
    if (frame++ < kFramesPerScene) return;
    state.PauseTiming();
    scene.reset();  // one engine at a time
    scene = std::make_unique<Scene>();
    frame = 1;
    state.ResumeTiming();
}

struct EngineScene {
    engine::Engine engine;
    EngineScene() {
        engine.SetFixedDelta(kFrame);
        engine::Object* ground = engine.CreateObject("PhysicsGround");
        ground->localPosition = {0, -5, 0};
        ground->AddComponent<engine::BoxCollider2D>()->size = {40, 1};
        for (int i = 0; i < kBodies; ++i) {
            engine::Object* o = engine.CreateObject("Bean");
            o->localPosition = {BodyPoint(i).x, BodyPoint(i).y, 0};
            if (i % 2) o->AddComponent<engine::BoxCollider2D>()->size = {0.4f, 0.4f};
            else o->AddComponent<engine::CircleCollider2D>()->radius = 0.2f;
            o->AddComponent<engine::Rigidbody2D>();
        }
        engine.StepFrames(kSettleFrames);
    }
};

void BM_PhysicsFrame(benchmark::State& state) {
    auto scene = std::make_unique<EngineScene>();
    int frame = 0;
    int hits = 0;
    for (auto _ : state) {
        RenewWhenTimed(state, scene, frame);
        for (int q = 0; q < static_cast<int>(state.range(0)); ++q) {
            b2Vec2 p = QueryPoint(q);
            hits += static_cast<int>(engine::Physics2D::OverlapPointAll({p.x, p.y}).size());
        }
        scene->engine.Step();
    }
    benchmark::DoNotOptimize(hits);
    state.SetLabel(state.range(0) ? "one frame: 200 bodies, 100 point queries" : "one frame: 200 bodies, no queries");
}
BENCHMARK(BM_PhysicsFrame)->Arg(100)->Arg(0)->Unit(benchmark::kMillisecond);

// Box2D alone: the same shapes, bodies of mass 1 with the engine's default
// angular drag, the same fixed steps per frame and the same point queries
// (box query, then the shape test). The two worlds move alike.
struct AnchorScene {
    b2World world{b2Vec2(0, -9.81f)};
    double accumulator = 0;
    AnchorScene() {
        b2BodyDef groundDef;
        groundDef.position = {0, -5};
        b2PolygonShape groundShape;
        groundShape.SetAsBox(20, 0.5f);
        b2FixtureDef fd;
        fd.density = 1;
        fd.friction = 0.4f;
        fd.shape = &groundShape;
        world.CreateBody(&groundDef)->CreateFixture(&fd);
        b2PolygonShape box;
        box.SetAsBox(0.2f, 0.2f);
        b2CircleShape circle;
        circle.m_radius = 0.2f;
        for (int i = 0; i < kBodies; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = BodyPoint(i);
            def.angularDamping = 0.05f;
            b2Body* b = world.CreateBody(&def);
            fd.shape = i % 2 ? static_cast<b2Shape*>(&box) : &circle;
            b->CreateFixture(&fd);
            b2MassData md;
            b->GetMassData(&md);
            md.I *= 1.0f / md.mass;
            md.mass = 1;
            b->SetMassData(&md);
        }
        for (int i = 0; i < kSettleFrames; ++i) Frame();
    }
    void Frame() {
        accumulator += kFrame;
        while (accumulator + 1e-6 >= kStep) {
            accumulator -= kStep;
            world.Step(kStep, 8, 3);
        }
    }
};

void BM_PhysicsFrame_Anchor(benchmark::State& state) {
    auto scene = std::make_unique<AnchorScene>();
    struct Hits : b2QueryCallback {
        b2Vec2 point;
        std::vector<b2Fixture*> found;
        bool ReportFixture(b2Fixture* f) override {
            if (f->TestPoint(point)) found.push_back(f);
            return true;
        }
    } cb;
    int frame = 0;
    int hits = 0;
    for (auto _ : state) {
        RenewWhenTimed(state, scene, frame);
        for (int q = 0; q < static_cast<int>(state.range(0)); ++q) {
            cb.point = QueryPoint(q);
            cb.found.clear();
            b2AABB aabb;
            aabb.lowerBound = cb.point - b2Vec2(1e-4f, 1e-4f);
            aabb.upperBound = cb.point + b2Vec2(1e-4f, 1e-4f);
            scene->world.QueryAABB(&cb, aabb);
            hits += static_cast<int>(cb.found.size());
        }
        scene->Frame();
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_PhysicsFrame_Anchor)->Arg(100)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
