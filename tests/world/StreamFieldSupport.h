#pragma once
// A world for the wheat and fishing games: the field world with the wheat
// and fish fixture tables (tests/fixtures/wheat/) and the game's layers, a
// director that writes down the swing outcomes, and props on a layer built
// from text.
#include <string>
#include <vector>

#include "core/TableTestSupport.h"
#include "engine/scene/Layers.h"
#include "engine/store/Text.h"
#include "story/StoryTrigger_Base.h"
#include "world/FieldTestSupport.h"

namespace streamtest {

constexpr int kWheat = 100104;
constexpr int kSeafood = 100105;
constexpr int kRainbowFish = 300701;

// Writes down every swing as "hit Effect" or "miss -".
struct SwingDirector : StoryTrigger_Base {
    std::vector<std::string> swings;
    void OnSwingWheat(bool success, engine::Object* effect) override {
        swings.push_back(std::string(success ? "hit " : "miss ") + (effect ? effect->name : "-"));
    }
};

class StreamWorld : public fieldtest::FieldWorld {
protected:
    StreamWorld() {
        tabletest::ContentRootScope root(test::FixturePath(""));
        engine::LogCapture log;
        EXPECT_TRUE(tables.LoadAll("wheat"));
        EXPECT_TRUE(log.Lines().empty());
        {
            tabletest::ContentRootScope game(HW_CONTENT_DIR);
            engine::Layers::LoadTable();
        }
    }

    // A template of one object named `name` on `layer` with a circle collider
    // of `radius`; `extra` adds components (JSON list items, leading comma).
    static void LayerProp(const std::string& path, const std::string& name, const std::string& layer, float radius,
                          const std::string& extra = "") {
        EXPECT_TRUE(engine::Prefabs::OverrideForTest(
            path, R"({"object": {"name": ")" + name + R"(", "layer": ")" + layer + R"(", "components": [
            {"type": "CircleCollider2D", "radius": )" + engine::Format("{0}", radius) + "}" + extra + "]}}"));
    }
    // Live objects named `name` at the top of the scene.
    int CountNamed(const std::string& name) const {
        int n = 0;
        for (engine::Object* o : engine.Roots())
            if (o->name == name && !o->IsDestroying()) ++n;
        return n;
    }
    SwingDirector* AddDirector() { return Make("StoryTrigger")->AddComponent<SwingDirector>(); }
};

}  // namespace streamtest
