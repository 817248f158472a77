/*
 * Checks which calls a component gets, in what order and in which frame, from creation through
 * updates to destruction, and also object lookup, transforms and the quit request. A probe
 * component appends its calls to one shared list, and the tests step the engine and compare that
 * list with the order they expect. The fixture empties the list before a test, and some tests
 * clear it again to look at a single frame. Two small components further down record application
 * notices and ask for a quit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Prefab.h"
#include "engine/scene/Registry.h"
#include "support/EngineTest.h"

namespace {

// One list for all probes, because the order between components is what the tests compare.
std::vector<std::string> g_calls;

// Records every lifecycle call as "<label>.<call>".
class Probe : public engine::Component {
public:
    // Read at the moment of each call, so a label set later does not change entries already
    // recorded.
    std::string label = "p";
    int value = 0;
    // Stays -1 until Start runs, then holds the value that Start saw.
    int seenAtStart = -1;
    std::function<void(Probe*)> onAwake;
    // Runs inside Update after the call is recorded, which lets a test change other components in
    // the middle of a pass.
    std::function<void()> onUpdate;

    void Awake() override {
        g_calls.push_back(label + ".awake");
        if (onAwake) onAwake(this);
    }
    void OnEnable() override { g_calls.push_back(label + ".enable"); }
    void Start() override {
        seenAtStart = value;
        g_calls.push_back(label + ".start");
    }
    void Update() override {
        g_calls.push_back(label + ".update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { g_calls.push_back(label + ".late"); }
    void OnDisable() override { g_calls.push_back(label + ".disable"); }
    void OnDestroy() override { g_calls.push_back(label + ".destroy"); }

    // Only these two fields can be set from content; the hooks are set in code.
    static void Describe(engine::Fields& f) {
        f("label", &Probe::label);
        f("value", &Probe::value);
    }
};
ENGINE_COMPONENT(Probe);

class Lifecycle : public test::EngineTest {
protected:
    Lifecycle() { g_calls.clear(); }
    // On an active object, Awake and OnEnable run inside AddComponent, before the label is set, so
    // they are recorded under the default "p". On an inactive object they wait and carry the given
    // label.
    Probe* AddProbe(engine::Object* o, const std::string& label) {
        auto* p = o->AddComponent<Probe>();
        p->label = label;
        return p;
    }
    // Keeps the entries of one kind in the order they happened: a.update, a.late, b.update asked
    // for "update" gives a.update, b.update.
    std::vector<std::string> Calls(const std::string& kind) const {
        std::vector<std::string> out;
        for (auto& c : g_calls)
            if (c.ends_with("." + kind)) out.push_back(c);
        return out;
    }
};

TEST_F(Lifecycle, SceneStartsRunAfterEveryCreationCall) {
    ASSERT_TRUE(LoadScene(R"({"objects": [
        {"name": "A", "components": [{"type": "Probe", "label": "a"}]},
        {"name": "B", "children": [{"name": "C", "components": [{"type": "Probe", "label": "c"}]}]}
    ]})"));
    // Creation calls ran inside the load; Start waits for the first frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.awake", "a.enable", "c.awake", "c.enable"}));
    // A frame runs in phases over all components: every Start, then every Update, then every
    // LateUpdate. Creation goes component by component instead, with Awake directly followed by
    // OnEnable.
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.awake", "a.enable", "c.awake", "c.enable", "a.start", "c.start",
                                                 "a.update", "c.update", "a.late", "c.late"}));
}

TEST_F(Lifecycle, ComponentAddedAtRunTimeStartsNextFrameWithFieldsSetAfterAdding) {
    engine::Object* o = Make("O");
    Step();
    auto* p = AddProbe(o, "p");
    p->value = 7;  // set after adding: Start must see it
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.awake", "p.enable"}));
    EXPECT_FALSE(p->HasStarted());
    Step();
    EXPECT_EQ(p->seenAtStart, 7);
    // The first Update comes in the same frame as Start, not one later.
    EXPECT_EQ(Calls("update").size(), 1u);
}

TEST_F(Lifecycle, InactiveObjectsWaitForActivation) {
    engine::Object* parent = Make("Parent");
    parent->SetActive(false);
    engine::Object* child = Make("Child", parent);
    AddProbe(child, "c");
    // With the parent inactive not even Awake runs, however many frames pass.
    Step(2);
    EXPECT_TRUE(g_calls.empty());
    // Activation makes the creation calls inside SetActive, with no step needed.
    parent->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.awake", "c.enable"}));
    parent->SetActive(false);
    EXPECT_EQ(g_calls.back(), "c.disable");
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag stays true; only the parent holds it back.
    EXPECT_TRUE(child->activeSelf());
}

TEST_F(Lifecycle, DisabledComponentGetsNoUpdate) {
    engine::Object* o = Make("O");
    Probe* p = AddProbe(o, "p");
    Step();
    p->SetEnabled(false);
    // Cleared after the switch-off, so the disable call itself is not counted below.
    g_calls.clear();
    Step(3);
    EXPECT_TRUE(Calls("update").empty());
    EXPECT_EQ(g_calls, std::vector<std::string>{});
    // Enabling again brings OnEnable but no second Start.
    p->SetEnabled(true);
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.enable", "p.update", "p.late"}));
}

// An Update that switches later components off or on is seen by the same pass.
TEST_F(Lifecycle, UpdatePassSeesChangesMadeDuringIt) {
    Probe* a = AddProbe(Make("A"), "a");
    Probe* b = AddProbe(Make("B"), "b");
    engine::Object* c = Make("C");
    AddProbe(c, "c");
    // All three must have started already, so that switching them on again later does not have to
    // wait for a Start.
    Step();
    // The first probe updates first, so these changes land before the other two have had their
    // turn and must cost them this frame's Update.
    a->onUpdate = [&] {
        b->SetEnabled(false);
        c->SetActive(false);
    };
    g_calls.clear();
    Step();
    EXPECT_EQ(Calls("update"), std::vector<std::string>{"a.update"});
    // In the other direction, both get their Update in the same frame in which they are switched
    // on.
    a->onUpdate = [&] {
        b->SetEnabled(true);
        c->SetActive(true);
    };
    g_calls.clear();
    Step();
    EXPECT_EQ(Calls("update"), (std::vector<std::string>{"a.update", "b.update", "c.update"}));
}

// Updates keep creation order through disabling, re-enabling and the removal
// of most components (which closes the engine's gaps), and a later one comes last.
TEST_F(Lifecycle, UpdateOrderSurvivesTogglingAndManyRemovals) {
    std::vector<engine::Object*> objects;
    std::vector<Probe*> probes;
    for (int i = 0; i < 600; ++i) {
        objects.push_back(Make("O" + std::to_string(i)));
        probes.push_back(AddProbe(objects.back(), std::to_string(i)));
    }
    Step();
    // Destroys two of every three objects, 400 of 600, leaving those whose index divides by 3.
    for (int i = 0; i < 600; ++i)
        if (i % 3) engine::Destroy(objects[i]);
    probes[3]->SetEnabled(false);
    // The destroyed objects really go at the end of this frame, while one survivor is disabled.
    Step();
    probes[3]->SetEnabled(true);
    probes[6]->SetEnabled(false);
    // Switched off and on between two frames, it must still keep its old place.
    objects[9]->SetActive(false);
    objects[9]->SetActive(true);
    AddProbe(Make("Late"), "late");
    Step();  // the late one starts
    g_calls.clear();
    Step();
    // 200 probes survive, number 6 is still disabled, and the late one is added: 200 entries in
    // all.
    std::vector<std::string> expected;
    for (int i = 0; i < 600; i += 3)
        if (i != 6) expected.push_back(std::to_string(i) + ".update");
    expected.push_back("late.update");
    EXPECT_EQ(Calls("update"), expected);
}

TEST_F(Lifecycle, DestroyHappensAtEndOfFrameAndHandlesReadNone) {
    engine::Object* o = Make("O");
    engine::Object* child = Make("Child", o);
    Probe* p = AddProbe(child, "p");
    engine::Ref<engine::Object> ref(o);
    engine::Ref<Probe> probeRef(p);
    Step();
    // Only marks the object: it can still be found and referenced until the next step ends.
    engine.Destroy(o);
    EXPECT_TRUE(ref);  // still there until the frame ends
    EXPECT_EQ(engine.Find("Child"), child);
    Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(probeRef.get(), nullptr);
    EXPECT_EQ(engine.Find("O"), nullptr);
    // The probe sits on the child, so destroying the parent takes its children down too.
    EXPECT_EQ(g_calls.back(), "p.destroy");
}

TEST_F(Lifecycle, DelayedDestroy) {
    engine::Object* o = Make("O");
    engine::Ref<engine::Object> ref(o);
    engine.Destroy(o, 0.5f);
    // 0.45 s falls short of the 0.5 s delay and the next 0.1 s goes past it, which keeps both
    // checks away from the exact boundary.
    StepSeconds(0.45f);
    EXPECT_TRUE(ref);
    StepSeconds(0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DestroyingAComponentLeavesTheObject) {
    engine::Object* o = Make("O");
    Probe* p = AddProbe(o, "p");
    engine.Destroy(p);
    Step();
    // Reading the object after the step is valid only because it outlives its component.
    EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(g_calls.back(), "p.destroy");
}

TEST_F(Lifecycle, KeptObjectsSurviveSceneLoads) {
    engine::Object* kept = Make("Kept");
    engine.KeepAcrossLoads(kept);
    Make("Gone");
    engine::Ref<engine::Object> keptRef(kept);
    // The load itself clears the old objects, with no step in between, and passes over the kept
    // one.
    ASSERT_TRUE(LoadScene(R"({"objects": [{"name": "New"}]})"));
    EXPECT_TRUE(keptRef);
    EXPECT_EQ(engine.Find("Gone"), nullptr);
    EXPECT_NE(engine.Find("New"), nullptr);
}

TEST_F(Lifecycle, FindingObjectsAndComponents) {
    engine::Object* root = Make("Root");
    engine::Object* a = Make("A", root);
    engine::Object* b = Make("B", a);
    AddProbe(a, "a");
    AddProbe(b, "b");
    // From here on each lookup shows whether it counts inactive objects.
    b->SetActive(false);

    EXPECT_EQ(root->Find("A/B"), b);           // paths include inactive objects
    EXPECT_EQ(engine::FindComponent<Probe>(root, "A/B")->label, "b");
    EXPECT_EQ(engine::FindComponent<Probe>(root, "A/Missing"), nullptr);
    // A null root gives null, so callers can chain lookups without a check.
    EXPECT_EQ(engine::FindComponent<Probe>(nullptr, "A"), nullptr);
    EXPECT_EQ(root->Find("B"), nullptr);       // a direct child only
    EXPECT_EQ(engine.Find("B"), nullptr);      // inactive objects are not found by name
    // The search starts at the object itself, so it finds its own probe before the parent's.
    EXPECT_EQ(b->GetComponentInParent<Probe>()->label, "b");
    EXPECT_EQ(root->GetComponentsInChildren<Probe>().size(), 1u);
    // Passing true brings in inactive children, which are left out by default.
    EXPECT_EQ(root->GetComponentsInChildren<Probe>(true).size(), 2u);
    EXPECT_EQ(engine.FindObjectsOfType<Probe>().size(), 1u);
    b->SetActive(true);
    auto all = engine.FindObjectsOfType<Probe>();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->label, "a");  // creation order
}

// A query for the base type must return these too, mixed in by creation order and not grouped by
// type.
class DerivedProbe : public Probe {};

TEST_F(Lifecycle, ActivityAndTypeQueriesFollowEveryChange) {
    engine::Object* root = Make("Root");
    engine::Object* shelf = Make("Shelf");
    engine::Object* a = Make("A", root);
    engine::Object* b = Make("B", a);
    AddProbe(a, "a");
    Probe* derived = b->AddComponent<DerivedProbe>();
    derived->label = "derived";
    AddProbe(b, "b");
    auto labels = [&] {
        std::vector<std::string> out;
        for (Probe* p : engine.FindObjectsOfType<Probe>()) out.push_back(p->label);
        return out;
    };
    using Labels = std::vector<std::string>;
    EXPECT_EQ(labels(), (Labels{"a", "derived", "b"}));  // creation order across types

    shelf->SetActive(false);
    // Moving under an inactive parent switches the whole subtree off, and moving back switches it
    // on again, without any SetActive on the moved objects.
    a->SetParent(shelf);  // under an inactive object
    EXPECT_FALSE(b->activeInHierarchy());
    EXPECT_TRUE(labels().empty());
    a->SetParent(root);
    EXPECT_TRUE(b->activeInHierarchy());
    root->SetActive(false);  // an ancestor
    EXPECT_FALSE(b->activeInHierarchy());
    EXPECT_EQ(engine.FindObjectOfType<DerivedProbe>(), nullptr);
    root->SetActive(true);
    b->SetActive(false);
    EXPECT_EQ(labels(), Labels{"a"});
    b->SetActive(true);

    engine.Destroy(derived);
    Step();
    EXPECT_EQ(labels(), (Labels{"a", "b"}));
    // Its parent is the shelf, which is still inactive, so this probe never shows up in the
    // results.
    AddProbe(Make("C", shelf), "c");  // inactive
    b->AddComponent<DerivedProbe>()->label = "later";
    EXPECT_EQ(labels(), (Labels{"a", "b", "later"}));
    // The second object is a child of this one, so its probes go as well. Only the probe under the
    // inactive shelf is left, and the query comes back empty.
    engine.Destroy(a);
    Step();
    EXPECT_TRUE(labels().empty());
    EXPECT_EQ(engine.FindObjectOfType<DerivedProbe>(), nullptr);
}

TEST_F(Lifecycle, TransformsAndReparenting) {
    engine::Object* parent = Make("Parent");
    parent->localPosition = {10, 0, 0};
    parent->localScale = {-2, 2, 1};  // mirrored
    engine::Object* child = Make("Child", parent);
    child->localPosition = {1, 1, 0};
    // Scale first, then offset: x is 10 + 1 * -2 = 8 and y is 0 + 1 * 2 = 2.
    EXPECT_EQ(child->position(), (engine::Vec3{8, 2, 0}));

    parent->localEulerAngles = {0, 0, 90};
    engine::Vec3 w = child->position();
    EXPECT_NEAR(w.x, 8, 1e-4);   // (-2, 2) rotated 90 degrees: (-2, -2)
    EXPECT_NEAR(w.y, -2, 1e-4);
    parent->localEulerAngles = {0, 180, 0};  // turned about y: (-2, 2) becomes (2, 2)
    w = child->position();
    EXPECT_NEAR(w.x, 12, 1e-4);
    EXPECT_NEAR(w.y, 2, 1e-4);
    parent->localEulerAngles = {0, 0, 90};

    engine::Object* other = Make("Other");
    other->localPosition = {3, 3, 0};
    // Passing true keeps the world position, so the local one is worked out anew: (8, -2) minus
    // (3, 3) is (5, -5).
    child->SetParent(other, true);
    EXPECT_NEAR(child->position().x, 8, 1e-4);
    EXPECT_NEAR(child->position().y, -2, 1e-4);
    child->SetParent(parent, false);  // keeps the local position
    // The 5 is the local x from under the other parent, now carried over unchanged, so the object
    // moves in the world.
    EXPECT_NEAR(child->localPosition.x, 5, 1e-4);
    EXPECT_EQ(child->parent(), parent);

    // The parent is rotated and mirrored, so the local position must be found by undoing both;
    // reading the world position back proves it.
    child->SetPosition({0, 0, 5});
    EXPECT_NEAR(child->position().x, 0, 1e-4);
    EXPECT_NEAR(child->position().z, 5, 1e-4);
}

TEST_F(Lifecycle, ChildOrderAndSiblingIndex) {
    engine::Object* p = Make("P");
    Make("A", p);
    Make("B", p);
    engine::Object* c = Make("C", p);
    // Moves the last child to the front and shifts the others back: C, A, B.
    c->SetSiblingIndex(0);
    EXPECT_EQ(p->GetChild(0)->name, "C");
    EXPECT_EQ(p->GetChild(2)->name, "B");
    // An index past the last child gives null.
    EXPECT_EQ(p->GetChild(3), nullptr);
}

TEST_F(Lifecycle, InstantiateRunsCreationInsideTheCall) {
    engine::Object* obj = engine::Prefabs::InstantiateFromText(
        R"({"object": {"name": "T", "components": [{"type": "Probe", "label": "t", "value": 3}]}})", "fixture");
    ASSERT_NE(obj, nullptr);
    // No step has run, so both calls happened before the object was handed back.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"t.awake", "t.enable"}));
    EXPECT_EQ(obj->GetComponent<Probe>()->value, 3);  // fields are set before Awake runs
}

}  // namespace

namespace {
// Records application notices in the order they arrive. Tests add it by type, and no content names
// it.
class AppState : public engine::Component {
public:
    std::vector<std::string> seen;
    void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { seen.push_back("quit"); }
};

TEST_F(Lifecycle, ApplicationPauseAndQuitReachLiveComponents) {
    auto* a = Make("A")->AddComponent<AppState>();
    engine::Object* off = Make("Off");
    off->SetActive(false);
    // The object is inactive when the component is added, so Awake never runs and the engine does
    // not count it as live.
    auto* never = off->AddComponent<AppState>();  // never created: it hears nothing
    // The notices arrive inside these calls, without a step.
    engine.NotifyApplicationPause(true);
    engine.NotifyApplicationPause(false);
    engine.NotifyApplicationQuit();
    EXPECT_EQ(a->seen, (std::vector<std::string>{"pause", "resume", "quit"}));
    EXPECT_TRUE(never->seen.empty());
}
}  // namespace

namespace {
// Asks for a quit from inside its second Update, the way game code would in the middle of a frame.
class Quitter : public engine::Component {
public:
    int updates = 0;
    void Update() override {
        // Compares for equality, so it asks once and later updates do not repeat the request.
        if (++updates == 2) engine::Engine::Get().RequestQuit();
    }
};

TEST_F(Lifecycle, AQuitRequestIsHeldForTheMainLoop) {
    EXPECT_FALSE(engine.QuitRequested());  // every run starts without one
    EXPECT_TRUE(engine.touchPlatform);     // the back key acts unless switched off
    auto* q = Make("Q")->AddComponent<Quitter>();
    // The first step gives Start and the first Update, so the count is 1 and nothing is asked yet.
    Step();
    EXPECT_FALSE(engine.QuitRequested());
    Step();
    EXPECT_TRUE(engine.QuitRequested());
    Step();  // the engine itself keeps stepping: ending is the loop's decision
    EXPECT_EQ(q->updates, 3);
    // The request stays set over later frames, so a loop that checks it late still sees it.
    EXPECT_TRUE(engine.QuitRequested());
}
}  // namespace
