/*
 * Gives each test its own engine surroundings and lets it load or alter content. The constructor
 * points the engine's global clock and settings at members of the fixture, and the destructor
 * takes them back. Scenes are loaded from fixture text, while altered templates are registered as
 * overrides that last until the destructor clears the prefab cache.
 */
#include "support/EngineTest.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/store/Content.h"

#include "engine/scene/Layers.h"
#include "engine/scene/Prefab.h"
#include "engine/time/Random.h"
#include "engine/base/Screen.h"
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
    engine::Prefabs::ClearCache();  // no test's template overrides reach the next test
    // The members behind these two globals are destroyed right after this body, so the pointers
    // must be cleared first.
    engine::Clock::SetSource(nullptr);
    engine::Settings::SetCurrent(nullptr);
}

bool EngineTest::LoadSceneFixture(const std::string& relative) {
    std::string text = ReadFixture(relative);
    // An empty file fails just like a missing one, as both read as "".
    if (text.empty()) return false;
    return engine.LoadSceneFromText(relative, text);
}

void EngineTest::LeaveOutOfTemplate(const std::string& resourcePath, const std::vector<std::string>& childTemplates) {
    auto text = engine::Content::ReadText("resources/" + resourcePath + ".json");
    ASSERT_TRUE(text) << "no template " << resourcePath;
    // Without exceptions, broken JSON gives a discarded value, which the object check below turns
    // into a test failure.
    auto doc = nlohmann::ordered_json::parse(*text, nullptr, false);
    ASSERT_TRUE(doc.is_object() && doc.contains("object")) << resourcePath << " is not a single-object template";
    auto& children = doc["object"]["children"];
    ASSERT_TRUE(children.is_array()) << resourcePath << " has no children";
    for (const std::string& name : childTemplates) {
        auto named = [&](const nlohmann::ordered_json& c) { return c.is_object() && c.value("template", "") == name; };
        // Removes the first match for each name, so a template used by two children must be listed
        // twice to drop both.
        auto it = std::find_if(children.begin(), children.end(), named);
        ASSERT_NE(it, children.end()) << resourcePath << " names no " << name;
        children.erase(it);
    }
    ASSERT_TRUE(engine::Prefabs::OverrideForTest(resourcePath, doc.dump()));
}

}  // namespace test
