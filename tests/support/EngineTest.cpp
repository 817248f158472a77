#include "support/EngineTest.h"

#include "engine/Layers.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "support/Fixtures.h"

namespace test {

EngineTest::EngineTest() : settings(engine::SettingsStore::OpenMemory()) {
    engine::Clock::SetSource(&clock);
    engine::Settings::SetCurrent(settings.get());
    engine::Random::InitState(12345);
    engine::Screen::SetSize(1280, 720);
    engine::Layers::LoadTable();  // the game's layer table, as the executable loads it
}

EngineTest::~EngineTest() {
    engine::Clock::SetSource(nullptr);
    engine::Settings::SetCurrent(nullptr);
}

bool EngineTest::LoadSceneFixture(const std::string& relative) {
    std::string text = ReadFixture(relative);
    if (text.empty()) return false;
    return engine.LoadSceneFromText(relative, text);
}

}  // namespace test
