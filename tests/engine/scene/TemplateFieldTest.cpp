// Template fields: a file by resource path or a scene object to copy, read
// from content, copied active and placed before their creation calls.
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Template.h"
#include "support/EngineTest.h"

namespace {

// Writes down where its object stood when it woke.
class WakeProbe : public engine::Component {
public:
    // Filled by Awake with the position the object has at that moment, so a later move does not
    // change it.
    engine::Vec3 wokeAt;
    int wakes = 0;
    void Awake() override {
        wokeAt = object()->position();
        ++wakes;
    }
};
ENGINE_COMPONENT(WakeProbe);

// Holds templates in the forms the tests read: a lone one and a list. Describe gives each field
// the name under which the scene JSON sets it.
class Spawner : public engine::Component {
public:
    engine::ObjectTemplate single;
    std::vector<engine::ObjectTemplate> several;
    engine::Ref<engine::Object> inner;
    static void Describe(engine::Fields& f) {
        f("single", &Spawner::single);
        f("several", &Spawner::several);
        f("inner", &Spawner::inner);
    }
};
ENGINE_COMPONENT(Spawner);

class TemplateField : public test::EngineTest {
protected:
    // Registers the prefab from memory under its path. It is written inactive with scale 2, so an
    // active copy shows that Instantiate switches it on, and a scale of 2 shows that the prefab's
    // own transform is kept.
    TemplateField() {
        engine::Prefabs::OverrideForTest(
            "Prefabs/Test/Spark",
            R"({"object": {"name": "Spark", "active": false, "scale": 2, "components": [{"type": "WakeProbe"}]}})");
    }
    // The prefab cache is static state shared between tests, so it is cleared after each one.
    ~TemplateField() override { engine::Prefabs::ClearCache(); }
};

TEST_F(TemplateField, FilesAndSceneObjectsGiveActiveCopiesPlacedBeforeTheyWake) {
    ASSERT_TRUE(LoadScene(R"({"objects": [
        {"name": "Kept", "active": false, "position": [5, 5, 1], "components": [{"type": "WakeProbe"}]},
        {"name": "Holder", "position": [10, 0, 0], "scale": 2},
        {"name": "S", "components": [{"type": "Spawner", "single": "Prefabs/Test/Spark",
                                       "several": [{"ref": "Kept"}, null, "Prefabs/Test/Spark"]}]}]})"));
    auto* s = engine.Find("S")->GetComponent<Spawner>();
    // Kept is reached through the list entry, which shows that loading bound the reference
    // although the object is inactive.
    engine::Object* kept = s->several[0].source.get();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(s->single.path, "Prefabs/Test/Spark");
    EXPECT_FALSE(s->several[1].IsSet());
    EXPECT_EQ(s->several[2].path, "Prefabs/Test/Spark");

    engine::Object* holder = engine.Find("Holder");
    struct Case {
        const engine::ObjectTemplate* templ;
        engine::Object* parent;
        // A world position, also when there is a parent. Holder stands at (10, 0, 0) with scale 2,
        // so the copy asked for at (12, 2, 0) needs the local position (1, 1, 0).
        engine::Vec3 at;
    };
    const Case cases[] = {
        {&s->single, nullptr, {1, 2, 3}},
        {&s->single, holder, {12, 2, 0}},
        {&s->several[0], nullptr, {-1, 0, 0}},
        {&s->several[0], holder, {14, 4, -2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.templ->source ? "scene object" : "file") << (c.parent ? " under a parent" : ""));
        engine::Object* copy = c.templ->Instantiate(c.at, c.parent);
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->activeInHierarchy());
        EXPECT_EQ(copy->parent(), c.parent);
        EXPECT_EQ(copy->position(), c.at);
        auto* probe = copy->GetComponent<WakeProbe>();
        // Exactly one wake: the copy must not wake once when made and again when it is switched on
        // or given its parent.
        EXPECT_EQ(probe->wakes, 1);
        EXPECT_EQ(probe->wokeAt, c.at);  // placed before its creation calls
    }
    // The scene object itself stays as it was; a copy without a place keeps the local transform.
    EXPECT_FALSE(kept->activeSelf());
    // Zero wakes shows that copying never switched the source on, even for a moment.
    EXPECT_EQ(kept->GetComponent<WakeProbe>()->wakes, 0);
    // With only a parent given, (5, 5, 1) is kept as the local position and is not converted to
    // hold the world position.
    engine::Object* plain = s->several[0].Instantiate(holder);
    EXPECT_EQ(plain->localPosition, (engine::Vec3{5, 5, 1}));
    EXPECT_EQ(s->single.Instantiate()->localScale, (engine::Vec3{2, 2, 2}));

    // Nothing is made from an unset template or from a scene object that is gone.
    EXPECT_EQ(s->several[1].Instantiate(), nullptr);
    // The template does not keep its source alive. Once the object is destroyed, Instantiate must
    // notice and return null.
    engine.DestroyNow(kept);
    EXPECT_EQ(s->several[0].Instantiate(), nullptr);
    Step();
    // No object of this name may remain in the scene after the copies above and one more step.
    EXPECT_EQ(engine.Find("ObjectTemplate holder"), nullptr);
}

TEST_F(TemplateField, BadValuesAreReportedAndMakeNothing) {
    struct Case {
        // Raw JSON spliced into the scene text, so the string values bring their own quotes and
        // the bare 3 arrives as a number.
        const char* value;
        const char* fragment;
    };
    const Case cases[] = {
        {R"("../scenes/Room")", "refused template path"},
        {R"("/etc/passwd")", "refused template path"},
        {R"("Prefabs/Test/Nothing")", "missing template \"Prefabs/Test/Nothing\""},
        {R"({"ref": "Nobody"})", "no object at reference path"},
        {"3", "expected a template path"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Opened before the load, because the message is logged while the field is read. A new
        // capture for each case keeps an earlier message from satisfying a later check.
        engine::LogCapture log;
        // A bad template value does not fail the scene: the load still succeeds and the field is
        // left making nothing.
        ASSERT_TRUE(LoadScene(std::string(R"({"objects": [{"name": "S", "components": [{"type": "Spawner", "single": )") +
                              c.value + "}]}]}"));
        EXPECT_TRUE(log.Contains(c.fragment));
        EXPECT_EQ(engine.Find("S")->GetComponent<Spawner>()->single.Instantiate(), nullptr);
    }
}

TEST_F(TemplateField, ACloneCopiesTheTemplateFollowingSourcesInsideTheTree) {
    ASSERT_TRUE(LoadScene(R"({"objects": [
        {"name": "Outside", "active": false},
        {"name": "S", "components": [{"type": "Spawner", "single": {"ref": "S/Own"},
                                       "several": [{"ref": "Outside"}, "Prefabs/Test/Spark"]}],
         "children": [{"name": "Own", "active": false}]}]})"));
    engine::Object* original = engine.Find("S");
    engine::Object* copy = engine::Prefabs::Clone(original);
    auto* c = copy->GetComponent<Spawner>();
    // S/Own lies inside the cloned tree, so the reference must move to the copy's own child and
    // not stay on the original's.
    EXPECT_EQ(c->single.source.get(), copy->Find("Own"));
    // Outside is not part of the cloned tree, so the copy shares it with the original. It is root
    // 0 because the scene lists it first.
    EXPECT_EQ(c->several[0].source.get(), engine.Roots()[0]);
    EXPECT_EQ(c->several[1].path, "Prefabs/Test/Spark");
}

}  // namespace
