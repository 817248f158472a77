/*
 * Checks animation curves in two ways: evaluated straight from keys built in code, and read from
 * scene JSON into a component's fields. The first part needs no engine and compares Evaluate with
 * hand-computed values, covering segments, key order and wrapping outside the key range. The
 * second part loads scenes through the engine fixture, then evaluates the loaded curves, a cloned
 * copy of them and the log left by malformed ones. Both lean on the same smoothstep values, so a
 * change in interpolation shows up in each.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/base/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Registry.h"
#include "support/EngineTest.h"

namespace {

using engine::AnimationCurve;
using engine::CurveWrap;
using engine::Keyframe;

const AnimationCurve kEase({{0, 0, 0, 0}, {1, 1, 0, 0}});  // flat tangents: smoothstep

TEST(Curve, HermiteValuesAgainstHandComputedOnes) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        AnimationCurve curve;
        float t, expected;
    };
    // Wrapped times fold back into the key range before evaluation: looping takes 1.25 and -0.75
    // to 0.25, while ping-pong takes 1.25 to 0.75 and both 2.25 and -0.25 to 0.25. An infinite
    // outgoing tangent holds the left key's value across the segment.
    const Case cases[] = {
        {"ease middle", kEase, 0.5f, 0.5f},
        {"ease quarter: 3s^2 - 2s^3", kEase, 0.25f, 0.15625f},
        {"ease at a key", kEase, 1.0f, 1.0f},
        {"line", AnimationCurve::Linear(0, 0, 2, 4), 0.5f, 1.0f},
        {"line late", AnimationCurve::Linear(0, 0, 2, 4), 1.5f, 3.0f},
        // Tangents 2 and -2 over a zero-to-zero segment: 0.125*2 + (-0.125)*(-2) at the middle.
        {"tangents", AnimationCurve({{0, 0, 0, 2}, {1, 0, -2, 0}}), 0.5f, 0.5f},
        {"second segment", AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 0, 0, 0}}), 1.25f, 0.84375f},
        {"keys out of order", AnimationCurve({{2, 0, 0, 0}, {0, 0, 0, 0}, {1, 1, 0, 0}}), 1.5f, 0.5f},
        {"longer segment", AnimationCurve({{0, 10, 0, 0}, {4, 20, 0, 0}}), 1.0f, 11.5625f},
        {"step", AnimationCurve({{0, 1, 0, inf}, {1, 2, 0, 0}}), 0.5f, 1.0f},
        {"clamp before", kEase, -1.0f, 0.0f},
        {"clamp after", kEase, 3.0f, 1.0f},
        {"loop after", AnimationCurve(kEase.keys(), CurveWrap::Clamp, CurveWrap::Loop), 1.25f, 0.15625f},
        {"loop before", AnimationCurve(kEase.keys(), CurveWrap::Loop, CurveWrap::Clamp), -0.75f, 0.15625f},
        {"loop only after", AnimationCurve(kEase.keys(), CurveWrap::Clamp, CurveWrap::Loop), -0.75f, 0.0f},
        {"ping-pong back", AnimationCurve(kEase.keys(), CurveWrap::PingPong, CurveWrap::PingPong), 1.25f, 0.84375f},
        {"ping-pong forth", AnimationCurve(kEase.keys(), CurveWrap::PingPong, CurveWrap::PingPong), 2.25f, 0.15625f},
        {"ping-pong before", AnimationCurve(kEase.keys(), CurveWrap::PingPong, CurveWrap::PingPong), -0.25f, 0.15625f},
        {"no keys", AnimationCurve(), 0.3f, 0.0f},
        {"one key", AnimationCurve::Constant(7), -5.0f, 7.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5f);
    }
}

struct Curved : engine::Component {
    AnimationCurve jump;
    std::vector<engine::NamedCurve> listCurve;
    static void Describe(engine::Fields& f) {
        f("jump", &Curved::jump);
        f("listCurve", &Curved::listCurve);
    }
};
ENGINE_COMPONENT(Curved);

class CurveContent : public test::EngineTest {};

TEST_F(CurveContent, CurvesAndNamedListsAreFields) {
    ASSERT_TRUE(LoadScene(R"({"objects": [{"name": "C", "components": [{"type": "Curved",
        "jump": {"keys": [[0, 0, 0, 0], {"time": 1, "value": 1}], "wrapMode": "PingPong", "postWrapMode": "Loop"},
        "listCurve": [{"name": "BGM", "curve": {"keys": [[0, 0, 1, 1], [1, 1, 1, 1]]}},
                      {"name": "Arch", "curve": {"keys": [[0, 0], [0.5, 1], [1, 0]]}}]}]}]})"));
    auto* c = engine.Find("C")->GetComponent<Curved>();
    EXPECT_EQ(c->jump.preWrapMode, CurveWrap::PingPong);
    EXPECT_EQ(c->jump.postWrapMode, CurveWrap::Loop);
    EXPECT_NEAR(c->jump.Evaluate(0.25f), 0.15625f, 1e-5f);
    // The specific postWrapMode wins over wrapMode after the last key: looping reads 1.25 as 0.25,
    // where ping-pong would read 0.75 and give 0.84375. The second key names no tangents, and the
    // result holds only if they default to zero.
    EXPECT_NEAR(c->jump.Evaluate(1.25f), 0.15625f, 1e-5f);
    ASSERT_EQ(c->listCurve.size(), 2u);
    EXPECT_EQ(c->listCurve[0].name, "BGM");
    // Tangents of 1 make this segment a straight line; if they were dropped, smoothstep would give
    // 0.216 here.
    EXPECT_NEAR(c->listCurve[0].curve.Evaluate(0.3f), 0.3f, 1e-5f);
    EXPECT_EQ(c->listCurve[1].name, "Arch");
    EXPECT_NEAR(c->listCurve[1].curve.Evaluate(0.5f), 1.0f, 1e-5f);

    // A copy carries its curves.
    engine::Object* copy = engine::Prefabs::Clone(c->object());
    EXPECT_NEAR(copy->GetComponent<Curved>()->listCurve[1].curve.Evaluate(0.5f), 1.0f, 1e-5f);
}

TEST_F(CurveContent, BadCurvesAreReported) {
    const char* bad[] = {
        R"({"keys": "none"})",
        R"({"keys": [[0]]})",
        R"({"keys": [[0, 0]], "wrapMode": "Bounce"})",
    };
    for (const char* curve : bad) {
        SCOPED_TRACE(curve);
        // A fresh capture for each curve, so a message about one bad curve cannot satisfy the
        // check for the next.
        engine::LogCapture log;
        LoadScene(std::string(R"({"objects": [{"name": "C", "components": [{"type": "Curved", "jump": )") + curve + "}]}]}");
        EXPECT_FALSE(log.Lines().empty());
    }
}

}  // namespace
