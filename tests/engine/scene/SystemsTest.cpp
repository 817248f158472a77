#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "support/EngineTest.h"

namespace {

// Created by another system in the middle of a frame's pass over the systems.
struct LateSystem : engine::System {
    int inputs = 0;
    void OnInput() override { ++inputs; }
};

// Stands in for the UI camera handing a tap to game code that plays a first sound.
struct SpawningSystem : engine::System {
    void OnInput() override { engine::Engine::Get().GetSystem<LateSystem>(); }
};

struct Filler : engine::System {};
template <int N>
struct Numbered : Filler {};

class Systems : public test::EngineTest {};

TEST_F(Systems, ASystemCreatedDuringAPassJoinsItSafely) {
    // Fill the list to its capacity so that the new system makes it grow.
    engine.GetSystem<Numbered<1>>();
    engine.GetSystem<Numbered<2>>();
    engine.GetSystem<Numbered<3>>();
    engine.GetSystem<SpawningSystem>();
    Step();
    EXPECT_EQ(engine.GetSystem<LateSystem>().inputs, 1);  // called in the pass that made it
    Step();
    EXPECT_EQ(engine.GetSystem<LateSystem>().inputs, 2);
}

}  // namespace
