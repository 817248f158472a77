/*
 * Checks how scene and template text turns into live objects: typed fields, references, event
 * bindings, clones, error reports, path checks, test overrides and loads spread over frames. A
 * test component registers its fields and methods by name, and JSON keys and bindings reach it
 * through those names. The fixture points the content root at the test files before a test and
 * afterwards restores the usual root and empties the template cache. Bad input is judged by the
 * log lines it causes and by what is left of the scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/animation/Animator.h"
#include "engine/store/Content.h"
#include "engine/base/Enum.h"
#include "engine/base/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Registry.h"
#include "support/EngineTest.h"
#include "support/Fixtures.h"

// The values have a gap, so a name read from content must give the member's value 4 and not its
// position 1.
ENGINE_ENUM(WireKind, int, Plain = 0, Braided = 4)

namespace {

// Target for the content tests, with fields of many kinds, two references and an event. Tests fill
// it from JSON and then read the members directly.
class Wired : public engine::Component {
public:
    int count = 0;
    float level = 0;
    bool lit = false;
    std::string text;
    WireKind kind = WireKind::Plain;
    engine::Vec3 offset;
    engine::Color tint;
    std::vector<int> numbers;
    engine::Ref<engine::Object> self;
    engine::Ref<Wired> bulb;
    engine::Event onPress;
    // Not listed in Describe, so content cannot set it: it changes only through Ping or a test's
    // own code.
    int pings = 0;

    // Adds to the count instead of setting it, so a binding that ran twice would show in the
    // total.
    void Add(int n) { count += n; }
    void Rename(std::string s) { text = std::move(s); }
    void Ping() { ++pings; }

    // The strings are the keys used in JSON and the method names used by event bindings. A member
    // renamed in C++ keeps working with existing content as long as its string stays.
    static void Describe(engine::Fields& f) {
        f("count", &Wired::count);
        f("level", &Wired::level);
        f("lit", &Wired::lit);
        f("text", &Wired::text);
        f("kind", &Wired::kind);
        f("offset", &Wired::offset);
        f("tint", &Wired::tint);
        f("numbers", &Wired::numbers);
        f("self", &Wired::self);
        f("bulb", &Wired::bulb);
        f("onPress", &Wired::onPress);
        f.Method("Add", &Wired::Add);
        f.Method("Rename", &Wired::Rename);
        f.Method("Ping", &Wired::Ping);
    }
};
ENGINE_COMPONENT(Wired);

class Content : public test::EngineTest {
protected:
    // The root is set through a static call and outlives the fixture object, so the destructor has
    // to put it back.
    Content() { engine::Content::SetRoot(test::FixturePath("content")); }
    ~Content() override {
        engine::Content::SetRoot(HW_CONTENT_DIR);
        // Templates stay cached by path, so without this a fixture template or an override could
        // leak into a later test.
        engine::Prefabs::ClearCache();
    }
};

TEST_F(Content, FieldsOfEveryKind) {
    ASSERT_TRUE(LoadScene(R"({"objects": [{"name": "W", "layer": "UI", "tag": "Player", "position": [1, 2, 3],
        "rotation": 45, "scale": [-1, 1],
        "components": [{"type": "Wired", "enabled": false, "count": 3, "level": 0.5, "lit": true, "text": "안녕",
        "kind": "Braided", "offset": [1, 2], "tint": "#ff000080", "numbers": [1, 2, 3], "self": "W"}]}]})"));
    engine::Object* w = engine.Find("W");
    ASSERT_NE(w, nullptr);
    auto* c = w->GetComponent<Wired>();
    // A disabled component still gets all its fields from the text.
    EXPECT_FALSE(c->enabled());
    EXPECT_EQ(c->count, 3);
    EXPECT_FLOAT_EQ(c->level, 0.5f);
    EXPECT_TRUE(c->lit);
    EXPECT_EQ(c->text, "안녕");
    EXPECT_EQ(c->kind, WireKind::Braided);
    // Two numbers fill x and y, and z stays 0.
    EXPECT_EQ(c->offset, (engine::Vec3{1, 2, 0}));
    // The last hex pair is the alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(c->tint.a, 0.502f, 1e-3);
    EXPECT_EQ(c->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(c->self.get(), w);
    EXPECT_EQ(w->layerName(), "UI");
    EXPECT_EQ(w->tag, "Player");
    // A single number as rotation is an angle about z.
    EXPECT_EQ(w->localEulerAngles.z, 45);
    EXPECT_EQ(w->localScale.x, -1);
}

TEST_F(Content, TemplatesReferencesAndEvents) {
    ASSERT_TRUE(engine.LoadSceneNow("Room"));
    engine::Object* lamp = engine.Find("Lamp");
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->localPosition, (engine::Vec3{4, 0, 0}));  // the scene's override
    auto* wired = lamp->GetComponent<Wired>();
    EXPECT_EQ(wired->self.get(), lamp);
    ASSERT_TRUE(wired->bulb);  // a component reference to an inactive child
    EXPECT_EQ(wired->bulb->count, 9);

    auto* sw = engine.Find("Switch")->GetComponent<Wired>();
    // Runs the bindings written in the room's content, which reach the lamp's component as well as
    // the switch's own.
    sw->onPress.Invoke();
    EXPECT_EQ(wired->count, 7);
    EXPECT_EQ(wired->text, "lit");
    EXPECT_EQ(sw->pings, 1);  // no target: the object holding the event

    sw->onPress.Clear();
    // A code listener and a named binding share one event, and one Invoke runs both. Pings go from
    // 1 to 11 and the count from 0 to 1; a Ping binding that survived Clear would make it 12.
    sw->onPress.Add([&] { sw->pings += 10; });
    sw->onPress.AddBinding(sw->object(), "Wired", "Add", 1);
    sw->onPress.Invoke();
    EXPECT_EQ(sw->pings, 11);
    EXPECT_EQ(sw->count, 1);
}

TEST_F(Content, InstantiateWithParentAndClone) {
    engine::Object* holder = Make("Holder");
    holder->localPosition = {10, 0, 0};
    engine::Object* lamp = engine::Instantiate("Prefabs/Test/Lamp", holder);
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->parent(), holder);
    // The template's own position counts as local to the holder: (1, 2, 0) plus (10, 0, 0) gives
    // (11, 2, 0).
    EXPECT_EQ(lamp->position(), (engine::Vec3{11, 2, 0}));

    // Changed after the build, so a copy made afresh from the template file would show the file's
    // count instead of 42.
    lamp->GetComponent<Wired>()->count = 42;
    engine::Object* copy = engine::Prefabs::Clone(lamp, nullptr);
    ASSERT_NE(copy, nullptr);
    auto* cw = copy->GetComponent<Wired>();
    EXPECT_EQ(cw->count, 42);           // the live state is copied
    EXPECT_EQ(cw->self.get(), copy);    // references inside the tree follow the copy
    ASSERT_TRUE(cw->bulb);
    EXPECT_EQ(cw->bulb->object()->parent(), copy);
    // The child's inactive state is carried over too.
    EXPECT_FALSE(copy->Find("Bulb")->activeSelf());
}

TEST_F(Content, BadContentIsReportedAndTheRestLoads) {
    struct Case {
        const char* json;
        const char* logged;
    };
    // Each row pairs a scene holding one mistake with a piece of the message it must log.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "NoSuchType"}]}]})", "unknown component type \"NoSuchType\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Wired", "nope": 1}]}]})", "unknown field"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Wired", "count": "three"}]}]})", "expected an integer"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Wired", "self": "Missing/Path"}]}]})", "no object at reference path"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Wired", "kind": "Silk"}]}]})", "no enum member \"Silk\""},
        {R"({"objects": [{"name": "A", "template": "../../etc/passwd"}]})", "refused resource path"},
        {R"({"objects": [{"name": "A", "layer": "Nowhere"}]})", "unknown layer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        engine::LogCapture log;
        LoadScene(c.json);
        EXPECT_TRUE(log.Contains(c.logged));
        // The pointers are compared, not the texts, which picks out the row at index 5. That row
        // must stay the refused template path, so a row inserted above it means changing the
        // index.
        EXPECT_EQ(log.Lines().size(), c.json == cases[5].json ? 2u : 1u) << log.Lines().back();  // a refused template also reports its object
    }
    // The object around a bad component still loads.
    EXPECT_EQ(engine.Find("A") != nullptr, true);
}

TEST_F(Content, MalformedFilesFailWithOneLineAndKeepTheScene) {
    // A good scene comes first, so that a failed load can be seen to leave it in place.
    ASSERT_TRUE(LoadScene(R"({"objects": [{"name": "Keep"}]})"));
    // Empty text, a cut-off object, a wrong top-level type, a wrong type for the object list, and
    // bytes that are not valid UTF-8.
    const char* bad[] = {"", "{", "[1, 2]", R"({"objects": 3})", "\xff\xfe garbage"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        engine::LogCapture log;
        EXPECT_FALSE(LoadScene(text));
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(engine.Find("Keep"), nullptr);
    }
}

TEST_F(Content, DocumentsNestedTooDeepAreRefusedWithOneLine) {
    ASSERT_TRUE(LoadScene(R"({"objects": [{"name": "Keep"}]})"));
    const int deep = 100000;
    std::string objects = R"({"objects": [)", arrays = objects;
    // Each round opens a brace and a bracket, so this text nests about 200000 levels deep, against
    // a limit of 512.
    for (int i = 0; i < deep; ++i) objects += R"({"name": "a", "children": [)";
    for (int i = 0; i < deep; ++i) objects += "]}";
    objects += "]}";
    // Both texts close everything they open, so depth is the only reason left to refuse them.
    arrays += std::string(deep, '[') + std::string(deep, ']') + "]}";
    for (const std::string* text : {&objects, &arrays}) {
        engine::LogCapture log;
        EXPECT_FALSE(LoadScene(*text, "Deep"));
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains("scene Deep")) << log.Lines()[0];
        EXPECT_TRUE(log.Contains("more than 512 deep")) << log.Lines()[0];
        EXPECT_NE(engine.Find("Keep"), nullptr);
    }
    // Brackets inside strings are text, not nesting.
    EXPECT_TRUE(LoadScene(R"({"objects": [{"name": ")" + std::string(2000, '[') + R"(\"{"}]})"));

    // Files read from the content folder: a template and a controller.
    const std::string root = testing::TempDir() + "hw-deep-content";
    std::filesystem::create_directories(root + "/resources");
    std::filesystem::create_directories(root + "/controllers");
    // The brackets in both files are never closed, yet the log must speak of depth: the limit has
    // to trip before the reader gets to the syntax error.
    std::ofstream(root + "/resources/Deep.json") << R"({"object": {"name": "d", "x": )" << std::string(deep, '[') << "}}";
    std::ofstream(root + "/controllers/Deep.json") << R"({"states": )" << std::string(deep, '[');
    engine::Content::SetRoot(root);
    {
        engine::LogCapture log;
        // A template that fails to load gives null, while SetController below answers false.
        EXPECT_EQ(engine::Instantiate("Deep"), nullptr);
        EXPECT_TRUE(log.Contains("template Deep"));
        EXPECT_TRUE(log.Contains("more than 512 deep"));
    }
    {
        engine::LogCapture log;
        auto* animator = Make("Animated")->AddComponent<engine::Animator>();
        EXPECT_FALSE(animator->SetController("Deep"));
        EXPECT_TRUE(log.Contains("\"controllers/Deep.json\" nests"));
    }
    // The root moves back before the folder is deleted, so it never names a folder that is gone.
    engine::Content::SetRoot(test::FixturePath("content"));
    std::filesystem::remove_all(root);
}

TEST_F(Content, PathsOutsideTheContentFolderAreRefused) {
    // The third path enters one folder and then climbs two, so it ends outside although it does
    // not start with dots. A drive path and an empty one are refused as well.
    const char* refused[] = {"../secret", "/etc/passwd", "a/../../b", "..", "C:/x", ""};
    for (const char* p : refused) EXPECT_FALSE(engine::Content::IsSafeRelativePath(p)) << p;
    EXPECT_TRUE(engine::Content::IsSafeRelativePath("Prefabs/System/KM_GameManager"));
    engine::LogCapture log;
    // Both loaders must apply the path rule themselves: templates answer with null and scenes with
    // false.
    EXPECT_EQ(engine::Instantiate("../scenes/Room"), nullptr);
    EXPECT_FALSE(engine.LoadSceneNow("../resources/x"));
}

TEST_F(Content, ATestOverrideReplacesATemplateEverywhereUntilTheCacheIsCleared) {
    // The count of 5 and the lack of a child tell this text from the file, which has a count of 2
    // and a Bulb.
    const char* lampText = R"({"object": {"name": "Lamp", "components": [{"type": "Wired", "count": 5}]}})";
    ASSERT_TRUE(engine::Prefabs::OverrideForTest("Prefabs/Test/Lamp", lampText));
    // Direct builds and templates named inside a scene file both take the override.
    EXPECT_EQ(engine::Instantiate("Prefabs/Test/Lamp")->GetComponent<Wired>()->count, 5);
    ASSERT_TRUE(engine.LoadSceneNow("Room"));
    engine::Object* lamp = engine.Find("Lamp");
    EXPECT_EQ(lamp->GetComponent<Wired>()->count, 5);
    // The override stands in for the whole template and is not merged with it, so the file's child
    // is gone.
    EXPECT_EQ(lamp->Find("Bulb"), nullptr);
    // A template that has no file at all.
    ASSERT_TRUE(engine::Prefabs::OverrideForTest("Prefabs/Test/Made", R"({"object": {"name": "Made"}})"));
    EXPECT_TRUE(engine::Prefabs::Exists("Prefabs/Test/Made"));

    {
        engine::LogCapture log;
        // One is refused for its path and the other for its content, with one log line each.
        EXPECT_FALSE(engine::Prefabs::OverrideForTest("../scenes/Room", lampText));
        EXPECT_FALSE(engine::Prefabs::OverrideForTest("Prefabs/Test/Lamp", R"({"objects": 3})"));
        EXPECT_EQ(log.Lines().size(), 2u);
    }
    EXPECT_EQ(engine::Instantiate("Prefabs/Test/Lamp")->GetComponent<Wired>()->count, 5);  // a refused one changes nothing

    // Drops overrides together with cached files, so the lamp returns to its file and the made-up
    // template ceases to exist.
    engine::Prefabs::ClearCache();
    EXPECT_EQ(engine::Instantiate("Prefabs/Test/Lamp")->GetComponent<Wired>()->count, 2);  // the file again
    engine::LogCapture log;
    EXPECT_FALSE(engine::Prefabs::Exists("Prefabs/Test/Made"));
}

TEST_F(Content, AsyncLoadReportsProgressThenDone) {
    // The load only starts here. The first step brings progress above zero, and the second
    // finishes it and puts the new scene in place.
    auto load = engine.LoadSceneAsync("Room");
    EXPECT_FALSE(load->isDone);
    Step();
    EXPECT_FALSE(load->isDone);
    EXPECT_GT(load->progress, 0.0f);
    Step();
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(engine.SceneName(), "Room");
    EXPECT_NE(engine.Find("Lamp"), nullptr);
}

}  // namespace
