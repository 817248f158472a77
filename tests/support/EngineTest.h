#pragma once
// The test harness: every test gets a fresh engine with a manual wall clock,
// a seeded random generator, in-memory settings and a fixed 1280x720 screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/store/Settings.h"
#include "engine/time/WallClock.h"

namespace test {

class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    engine::Engine engine;
    engine::ManualWallClock clock;
    std::unique_ptr<engine::SettingsStore> settings;

    // An object (active) at the top or under `parent`.
    engine::Object* Make(const std::string& name, engine::Object* parent = nullptr) {
        return engine.CreateObject(name, parent);
    }
    // Steps frames until at least `seconds` of game time have passed.
    void StepSeconds(float seconds) { engine.StepSeconds(seconds); }
    void Step(int frames = 1) { engine.StepFrames(frames); }
    // Builds a scene from JSON text at once.
    bool LoadScene(const std::string& json, const std::string& name = "TestScene") {
        return engine.LoadSceneFromText(name, json);
    }
    // Loads tests/fixtures/<relative> as a scene.
    bool LoadSceneFixture(const std::string& relative);
    // For the rest of this test, the template at `resourcePath` (read from the
    // current content root) is built without its children that name one of
    // `childTemplates`, so that a test's stand-in is not replaced by the real
    // part. A named child that is not there fails the test.
    void LeaveOutOfTemplate(const std::string& resourcePath, const std::vector<std::string>& childTemplates);
};

}  // namespace test
