#pragma once
// Helpers for the world tests: the fixture content root (controllers under
// tests/fixtures/world/), characters built in code, named curves for one
// test, and stepping until something holds.
#include <functional>
#include <map>
#include <string>

#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/store/Content.h"
#include "engine/scene/Prefab.h"
#include "engine/time/Time.h"
#include "support/EngineTest.h"
#include "support/Fixtures.h"
#include "world/SceneCurves.h"

namespace worldtest {

// A curve from (time, value) keys with flat tangents.
inline engine::AnimationCurve Keys(std::initializer_list<std::pair<float, float>> keys) {
    std::vector<engine::Keyframe> list;
    for (auto [t, v] : keys) list.push_back({t, v, 0, 0});
    return engine::AnimationCurve(list);
}

class WorldTest : public test::EngineTest {
protected:
    WorldTest() { engine::Content::SetRoot(test::FixturePath("world")); }
    ~WorldTest() override {
        world::SetCurveSource(nullptr);
        engine::Content::SetRoot(HW_CONTENT_DIR);
        engine::Prefabs::ClearCache();
    }

    // Gives the scene a curve list holding these curves.
    void UseCurves(std::map<std::string, engine::AnimationCurve> curves) {
        sceneCurves = std::move(curves);
        world::SetCurveSource([this](std::string_view name) -> const engine::AnimationCurve* {
            auto it = sceneCurves.find(std::string(name));
            return it == sceneCurves.end() ? nullptr : &it->second;
        });
    }

    // A character at `at` with the "Walker" controller, a box collider of
    // `boxSize` and a "Shadow" child; T is the actor class.
    template <class T>
    T* MakeActor(const std::string& name, engine::Vec3 at = {}, engine::Vec2 boxSize = {1, 2}) {
        engine::Object* o = Make(name);
        o->localPosition = at;
        Make("Shadow", o);
        o->AddComponent<engine::BoxCollider2D>()->size = boxSize;
        o->AddComponent<engine::Animator>()->SetController("Walker");
        return o->AddComponent<T>();
    }

    // Steps frames until `done` holds or `seconds` have passed; true when it held.
    bool StepUntil(const std::function<bool()>& done, float seconds = 10) {
        double end = engine::Time::timeAsDouble() + seconds;
        while (!done()) {
            if (engine::Time::timeAsDouble() > end) return false;
            Step();
        }
        return true;
    }

    std::map<std::string, engine::AnimationCurve> sceneCurves;
};

}  // namespace worldtest
