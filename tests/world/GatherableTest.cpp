// Gatherables (regrowth, payment, flight and fade) and tap zones (debounce and counts).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameSaveData.h"
#include "core/TableData.h"
#include "core/TableTestSupport.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/Text.h"
#include "engine/time/Time.h"
#include "screens/UIGameHUD.h"
#include "screens/UIItemGet.h"
#include "services/GooglePlayServiceManager.h"
#include "services/platform/LocalGameServices.h"
#include "world/TapTestSupport.h"
#include "world/TimeDestroyer.h"
#include "world/TouchEffectTrigger.h"
#include "world/TouchObject.h"
#include "world/TouchTrigger.h"

namespace {

// These two ids are the only rows the fixture loads into the item table. The expected label
// strings in the tests spell them out as text, so changing an id here means changing those strings
// too.
constexpr int kMushroom = 100109;
constexpr int kHoney = 100108;

// Writes down every label asked for, as "item 100109 x2 (-20, 35) icon" or "wood 3 (-20, 35)".
struct LabelProbe : UIItemGet {
    // Kept in call order, so comparing the whole vector checks which labels were asked for, how
    // many there were and which came first.
    std::vector<std::string> calls;
    void OnItemGet(engine::Object*, int id, int count, engine::Vec3 offset, bool icon) override {
        calls.push_back(engine::Format("item {0} x{1} ({2}, {3}){4}", id, count, offset.x, offset.y, icon ? " icon" : ""));
    }
    void OnWoodGet(engine::Object*, int amount, engine::Vec3 offset) override {
        calls.push_back(engine::Format("wood {0} ({1}, {2})", amount, offset.x, offset.y));
    }
};

// Counts refresh requests instead of carrying them out. The override does not call the base
// method, so the probe needs none of the HUD's real content.
struct HudProbe : UIGameHUD {
    int woodRefreshes = 0;
    void RefreshWood() override { ++woodRefreshes; }
};

// World with the services, item table and sounds a gatherable needs. The save, the labels and the
// HUD are left out on purpose: a test adds them itself, because running without them is one of the
// tested situations.
class Gatherables : public taptest::TapWorld {
protected:
    Gatherables() {
        // Made current before the manager is added, so that the sign-in during the two steps below
        // goes to this local service, whose reports the tests read.
        GameServicesPlatform::SetCurrent(&services);
        Make("GooglePlayServiceManager")->AddComponent<GooglePlayServiceManager>();
        tables.LoadDocument(JsonDataType::Item,
                            tabletest::Document({{"ID", "int"}, {"Type", "#ItemType"}, {"StackCount", "int"}},
                                                {{kMushroom, {"100109", "1", "0"}}, {kHoney, {"100108", "1", "0"}}}),
                            "items");
        TableData::instance = &tables;
        // The clips by which PaysByKind tells a mushroom, a wood and a honey tap apart.
        SoundPlayer({"Tdong", "Dding", "Dishes"});
        Step(2);  // signed in
    }
    ~Gatherables() override {
        // These statics outlive the fixture, while the table, the services and the HUD they point
        // to do not. Leaving one set would hand the next test a dangling pointer.
        TableData::instance = nullptr;
        UIGameHUD::instance = nullptr;
        GameServicesPlatform::SetCurrent(nullptr);
    }

    // Call this before the Step that starts a gatherable, because the scene start reads the last
    // gathering times from the save to decide whether the object is shown.
    GameSaveData* BootSave() {
        save = Make("LocalDataManager")->AddComponent<GameSaveData>();
        save->Initialize();
        return save;
    }
    LabelProbe* AddLabels() { return Make("UI Item Get")->AddComponent<LabelProbe>(); }
    HudProbe* AddHud() {
        auto* hud = Make("HUD")->AddComponent<HudProbe>();
        // The gatherable reaches the HUD through this static, so the probe has to be installed
        // here as well as added to the scene.
        UIGameHUD::instance = hud;
        return hud;
    }

    // A gatherable as scene content lays it out: a box on "TouchObject", a
    // kinematic body when asked, and a "Shadow" child with a sprite.
    TouchObject* Gatherable(const std::string& name, GatherType type, int itemId, int count, bool body = false,
                            engine::Vec3 at = {0, 0, 0}) {
        engine::Object* o = Box(name, "TouchObject", at, {1, 1});
        if (body) {
            auto* rb = o->AddComponent<engine::Rigidbody2D>();
            // Kinematic keeps the object where the scene put it until a tap turns the body
            // dynamic.
            rb->bodyType = engine::RigidbodyType2D::Kinematic;
        }
        engine::Object* shadow = Make("Shadow", o);
        // The fade is read back from this sprite's material, see ShadowAlpha.
        shadow->AddComponent<engine::SpriteRenderer>()->sprite = "Shadow";
        auto* g = o->AddComponent<TouchObject>();
        // Set after AddComponent but before any Step. The scene start runs in the next Step and
        // must already find the kind, item and count.
        g->Type = type;
        g->ItemID = itemId;
        g->ItemCount = count;
        return g;
    }

    // Turns an age in seconds into an absolute tick stamp on the test clock. A negative age gives
    // a stamp in the future: SecondsAgo(-30) lies 30 s after now.
    int64_t SecondsAgo(double seconds) const {
        return clock.ticks - static_cast<int64_t>(seconds * engine::kTicksPerSecond);
    }
    static float ShadowAlpha(engine::Object* gatherable) {
        return gatherable->Find("Shadow")->GetComponent<engine::SpriteRenderer>()->material.color().a;
    }
    // Adds up the steps of the increment reports for one achievement. Two reports of one step give
    // 2, reports that are not increments are skipped, and an id that was not reported gives 0.
    int Increments(const std::string& id) const {
        int n = 0;
        for (const auto& r : services.reports)
            if (r.increment && r.id == id) n += r.steps;
        return n;
    }

    LocalGameServices services;
    TableData tables;
    // Stays null until BootSave runs or a test assigns its own save.
    GameSaveData* save = nullptr;
};

// ---------------------------------------------------------------- scene start

TEST_F(Gatherables, RegrowsOnlyAfterMoreThan600Seconds) {
    BootSave();
    struct Case {
        GatherType type;
        double secondsAgo;  // < 0: never gathered
        bool shown;
    };
    // The limit is strict: an age of exactly 600 s still hides the object and 601 s shows it. A
    // future stamp gives a negative age, which is not above 600 either, so that object stays
    // hidden.
    const Case cases[] = {
        {GatherType::Mushroom, -1, true}, {GatherType::Mushroom, 599, false}, {GatherType::Mushroom, 600, false},
        {GatherType::Mushroom, 601, true}, {GatherType::Wood, 599, false},    {GatherType::Wood, 601, true},
        {GatherType::Honey, -1, true},     {GatherType::Honey, 599, false},   {GatherType::Honey, 601, true},
        {GatherType::Mushroom, -30, false},  // stamped 30 s in the future: the clock was set back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::Format("{0} {1} s ago", engine::EnumName(c.type), c.secondsAgo));
        // Only exactly -1 means never gathered and becomes stamp 0. Any other negative value goes
        // through SecondsAgo, so -30 becomes a stamp 30 s ahead of the clock.
        int64_t stamp = c.secondsAgo == -1 ? 0 : SecondsAgo(c.secondsAgo);
        // All three stamps get the same time, so a case does not have to say which field belongs
        // to its kind.
        save->UserData.lastMushroomTime = save->UserData.lastWoodTime = save->UserData.lastHoneyTime = stamp;
        // Item and count are 0 because nothing is tapped here; only the kind and the stamp matter.
        TouchObject* g = Gatherable("G", c.type, 0, 0);
        Step();
        EXPECT_EQ(g->object()->activeSelf(), c.shown);
        engine::Destroy(g->object());
        // Lets the destruction finish, so the next case starts without the old object.
        Step();
    }
}

TEST_F(Gatherables, SceneStartCountsAchievementStepsShownOrHidden) {
    BootSave();
    // Ten seconds is well inside the 600 s wait, and both mushrooms share this stamp, so both stay
    // hidden and must still be counted.
    save->UserData.lastMushroomTime = SecondsAgo(10);  // this mushroom stays hidden
    Gatherable("Mushroom", GatherType::Mushroom, kMushroom, 1, false, {-3, 0, 0});
    Gatherable("Mushroom2", GatherType::Mushroom, kMushroom, 1, false, {-2, 0, 0});
    Gatherable("Branch", GatherType::Wood, 0, 1, false, {2, 0, 0});
    Gatherable("Honey", GatherType::Honey, kHoney, 1, false, {3, 0, 0});
    Step();
    EXPECT_EQ(Increments("achievement.mushroom_100"), 2);
    EXPECT_EQ(Increments("achievement.branch_100"), 1);
    // Two mushrooms and one branch make the three reports; a fourth would have to come from the
    // honey.
    EXPECT_EQ(services.reports.size(), 3u) << "honey counts nothing";
    // Hits the branch, which is visible because its own stamp was never set. The report count must
    // stay at 3, since the steps belong to the scene start and not to the tap.
    TapAt({2, 0});
    EXPECT_EQ(services.reports.size(), 3u) << "gathering counts nothing";
}

TEST_F(Gatherables, WithoutASaveManager) {
    TouchObject* mushroom = Gatherable("Mushroom", GatherType::Mushroom, kMushroom, 1, false, {-3, 0, 0});
    TouchObject* branch = Gatherable("Branch", GatherType::Wood, 0, 2, false, {0, 0, 0});
    TouchObject* honey = Gatherable("Honey", GatherType::Honey, kHoney, 1, false, {3, 0, 0});
    // The labels are present, so a missing item label below comes from the missing save and not
    // from a missing UI.
    LabelProbe* labels = AddLabels();
    Step();
    EXPECT_TRUE(mushroom->object()->activeSelf());
    EXPECT_TRUE(branch->object()->activeSelf());
    EXPECT_TRUE(honey->object()->activeSelf());
    // The two kinds differ here: without a save the mushroom reports no step, while the branch
    // still reports one.
    EXPECT_EQ(Increments("achievement.mushroom_100"), 0);
    EXPECT_EQ(Increments("achievement.branch_100"), 1);

    TapAt({0, 0});
    TapAt({-3, 0});
    EXPECT_TRUE(branch->bTouched);
    EXPECT_EQ(labels->calls, std::vector<std::string>{"wood 2 (-20, 35)"}) << "no item label without a save";
    // Longer than both lifetimes after a tap, 1.3 s for the mushroom and 0.8 s for the branch.
    // Gathering must clear the object away even when there is no save to pay into.
    StepSeconds(2.1f);
    EXPECT_EQ(engine.Find("Branch"), nullptr);
    EXPECT_EQ(engine.Find("Mushroom"), nullptr);
}

// ---------------------------------------------------------------- gathering

TEST_F(Gatherables, PaysByKind) {
    // One tap and everything it should cause: labels in order, amounts in the save, HUD refreshes,
    // the one stamp that changes, the destroyer's times and the sound.
    struct Case {
        const char* what;
        GatherType type;
        int itemId, count;
        engine::Vec3 uiOffset;
        bool icon;
        std::vector<std::string> labels;
        int mushrooms, honey, wood, woodRefreshes;
        const char* stamped;  // the stamp set to now
        float time, delay;    // the destroyer
        const char* sound;
    };
    // Labels start from (-20, 35) and uiOffset is added to that, so {10, 5} gives (-10, 40). Wood
    // with an item pays both, the item first and then the wood. A mushroom with item 0 gives
    // nothing and shows no label, yet it still stamps its time, plays its sound and goes away.
    const Case cases[] = {
        {"mushroom", GatherType::Mushroom, kMushroom, 2, {}, true, {"item 100109 x2 (-20, 35) icon"}, 2, 0, 0, 0,
         "mushroom", 1.0f, 0.3f, "Tdong"},
        {"mushroom with an offset and no icon", GatherType::Mushroom, kMushroom, 1, {10, 5, 0}, false,
         {"item 100109 x1 (-10, 40)"}, 1, 0, 0, 0, "mushroom", 1.0f, 0.3f, "Tdong"},
        {"honey", GatherType::Honey, kHoney, 1, {}, true, {"item 100108 x1 (-20, 35) icon"}, 0, 1, 0, 0, "honey", 1, 1, "Dishes"},
        {"wood without an item", GatherType::Wood, 0, 3, {}, true, {"wood 3 (-20, 35)"}, 0, 0, 3, 1, "wood", 0.6f, 0.2f, "Dding"},
        {"wood with an item", GatherType::Wood, kMushroom, 2, {}, true,
         {"item 100109 x2 (-20, 35) icon", "wood 2 (-20, 35)"}, 2, 0, 2, 1, "wood", 0.6f, 0.2f, "Dding"},
        {"a mushroom without an item pays nothing", GatherType::Mushroom, 0, 4, {}, true, {}, 0, 0, 0, 0, "mushroom",
         1.0f, 0.3f, "Tdong"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings = engine::SettingsStore::OpenMemory();  // the last case's save wrote its records at its end
        // The fresh store must be current before the new GameSaveData initializes, or the case
        // would start with the amounts and stamps of the one before.
        engine::Settings::SetCurrent(settings.get());
        // Parent of the save, the labels and the HUD, so that one Destroy at the end of the case
        // removes all three.
        engine::Object* scope = Make("Scope");
        save = Make("LocalDataManager", scope)->AddComponent<GameSaveData>();
        save->Initialize();
        auto* labels = Make("UI Item Get", scope)->AddComponent<LabelProbe>();
        auto* hud = Make("HUD", scope)->AddComponent<HudProbe>();
        UIGameHUD::instance = hud;
        TouchObject* g = Gatherable("G", c.type, c.itemId, c.count);
        g->uiOffset = c.uiOffset;
        g->bShowIcon = c.icon;
        Step();
        // Called only to empty the record, so the check after the tap sees the tap's own sound and
        // nothing earlier.
        SoundsPlayed();

        TapAt({0, 0});
        EXPECT_TRUE(g->bTouched);
        EXPECT_EQ(labels->calls, c.labels);
        EXPECT_EQ(save->GetItemCount(kMushroom), c.mushrooms);
        EXPECT_EQ(save->GetItemCount(kHoney), c.honey);
        EXPECT_EQ(save->GetWoodCount(), c.wood);
        EXPECT_EQ(hud->woodRefreshes, c.woodRefreshes);
        EXPECT_EQ(SoundsPlayed(), std::vector<std::string>{c.sound});
        const std::string stamped = c.stamped;
        // Exactly one stamp may change, and it must equal the clock's ticks; the other two stay 0.
        // Wood that carries a mushroom item stamps the wood time and not the mushroom time.
        EXPECT_EQ(save->GetLastMushroomTime(), stamped == "mushroom" ? clock.ticks : 0);
        EXPECT_EQ(save->GetLastHoneyTime(), stamped == "honey" ? clock.ticks : 0);
        EXPECT_EQ(save->GetLastWoodTime(), stamped == "wood" ? clock.ticks : 0);
        auto* destroyer = g->object()->GetComponent<TimeDestroyer>();
        // An assertion rather than an expectation, because the next two lines read through the
        // pointer.
        ASSERT_NE(destroyer, nullptr);
        // The object lasts for delay plus time after the tap: 0.3 + 1.0 = 1.3 s for a mushroom,
        // 0.2 + 0.6 = 0.8 s for wood and 1 + 1 = 2 s for honey. The timing tests below rely on
        // these sums.
        EXPECT_FLOAT_EQ(destroyer->time, c.time);
        EXPECT_FLOAT_EQ(destroyer->delay, c.delay);

        // Cleared before the scope goes, because the HUD it points to is a child of that scope.
        UIGameHUD::instance = nullptr;
        engine::Destroy(scope);
        engine::Destroy(g->object());
        Step();
    }
}

// Without a body the box stays enabled after a tap, so the second tap still reaches the object.
// The single payment therefore has to come from the gatherable itself and not from the collider.
TEST_F(Gatherables, TwoQuickTapsPayOnce) {
    BootSave();
    LabelProbe* labels = AddLabels();
    Gatherable("Mushroom", GatherType::Mushroom, kMushroom, 1);
    Step();
    TapAt({0, 0});
    TapAt({0, 0});
    EXPECT_EQ(save->GetItemCount(kMushroom), 1);
    EXPECT_EQ(labels->calls.size(), 1u);
}

// Mushrooms share one gathering time. It is looked at only at the scene start, so the second
// mushroom, already shown, can still be gathered after the first has set the stamp.
TEST_F(Gatherables, OneMushroomStampsEveryMushroom) {
    BootSave();
    Gatherable("Mushroom", GatherType::Mushroom, kMushroom, 1, false, {-2, 0, 0});
    Gatherable("Mushroom2", GatherType::Mushroom, kMushroom, 1, false, {2, 0, 0});
    Step();
    TapAt({-2, 0});
    TapAt({2, 0});
    EXPECT_EQ(save->GetItemCount(kMushroom), 2) << "shown in this visit, still tappable";

    // Half of the 600 s wait, so a mushroom starting now must come up hidden.
    clock.AdvanceSeconds(300);
    TouchObject* later = Gatherable("Mushroom3", GatherType::Mushroom, kMushroom, 1);
    Step();
    EXPECT_FALSE(later->object()->activeSelf()) << "the next scene start within 600 s hides it";
}

TEST_F(Gatherables, BodiesFlyOffAndDisappear) {
    BootSave();
    TouchObject* mushroom = Gatherable("Mushroom", GatherType::Mushroom, kMushroom, 1, true, {-3, 0, 0});
    TouchObject* branch = Gatherable("Branch", GatherType::Wood, 0, 1, true, {3, 0, 0});
    Step();
    TapAt({-3, 0});
    TapAt({3, 0});
    for (TouchObject* g : {mushroom, branch}) {
        SCOPED_TRACE(g->object()->name);
        EXPECT_FALSE(g->object()->GetComponent<engine::BoxCollider2D>()->enabled()) << "no longer tappable";
        EXPECT_EQ(g->object()->GetComponent<engine::Rigidbody2D>()->bodyType, engine::RigidbodyType2D::Dynamic);
    }
    // The push shows up as velocity only once the physics has run, hence the steps before reading
    // it.
    Step(2);
    EXPECT_GT(mushroom->object()->GetComponent<engine::Rigidbody2D>()->velocity().y, 1.0f) << "pushed up";
    EXPECT_GT(branch->object()->GetComponent<engine::Rigidbody2D>()->velocity().y, 1.0f) << "pushed up";
    StepSeconds(0.8f);  // the branch went 0.2 + 0.6 s after its tap
    EXPECT_EQ(engine.Find("Branch"), nullptr);
    // The mushroom was tapped first but lives longer, 1.3 s against 0.8 s, so it must still be
    // there.
    EXPECT_NE(engine.Find("Mushroom"), nullptr);
    // Together with the 0.8 s above this makes 1.4 s, just past the mushroom's 1.3 s.
    StepSeconds(0.6f);  // the mushroom 0.3 + 1.0 s after its tap
    EXPECT_EQ(engine.Find("Mushroom"), nullptr);
}

TEST_F(Gatherables, WithoutABodyPaysAndFadesInPlace) {
    BootSave();
    TouchObject* mushroom = Gatherable("Mushroom", GatherType::Mushroom, kMushroom, 1, false, {1, 1, 0});
    Step();
    TapAt({1, 1});
    EXPECT_EQ(save->GetItemCount(kMushroom), 1);
    engine::Object* o = mushroom->object();
    EXPECT_TRUE(o->GetComponent<engine::BoxCollider2D>()->enabled());
    // Taken after the tap has been processed, so the fade may already have run for a moment. The
    // 0.04 tolerance below covers 0.02 s of a 0.5 s fade.
    const float start = engine::Time::time();
    StepSeconds(0.1f);
    float a1 = ShadowAlpha(o);
    // After 0.1 s this is 1 - 0.1 / 0.5 = 0.8.
    float expected = 1.0f - (engine::Time::time() - start) / 0.5f;
    EXPECT_NEAR(a1, expected, 0.04f) << "the shadow fades over 0.5 s";
    StepSeconds(0.1f);
    EXPECT_LT(ShadowAlpha(o), a1);
    EXPECT_TRUE(o->Find("Shadow")->activeSelf()) << "the shadow stays active";
    EXPECT_EQ(o->localPosition, (engine::Vec3{1, 1, 0}));
    // Brings the time since the tap to about 1.4 s, past the mushroom's 1.3 s. The check then
    // searches by name, because the pointer o must not be used once the object is destroyed.
    StepSeconds(1.2f);
    EXPECT_EQ(engine.Find("Mushroom"), nullptr);
}

TEST_F(Gatherables, HoneyGoesAfterTwoSeconds) {
    BootSave();
    Gatherable("Honey", GatherType::Honey, kHoney, 1);
    Step();
    TapAt({0, 0});
    // Stops 0.1 s short of honey's 2 s; the next 0.2 s goes past it.
    StepSeconds(1.9f);
    EXPECT_NE(engine.Find("Honey"), nullptr);
    StepSeconds(0.2f);
    EXPECT_EQ(engine.Find("Honey"), nullptr);
}

// ---------------------------------------------------------------- tap zones

class TapZones : public taptest::TapWorld {
protected:
    // Builds a zone at the origin whose two events write "tap" and "end" to one log, so the tests
    // can check their order as well as their number.
    TouchTrigger* Zone(int count, bool once) {
        auto* zone = Box("Zone", "TouchTrigger", {0, 0, 0})->AddComponent<TouchTrigger>();
        zone->triggerCount = count;
        zone->triggerOnce = once;
        zone->triggerEvent.Add([this] { log.push_back("tap"); });
        zone->endEvent.Add([this] { log.push_back("end"); });
        return zone;
    }
    // Steps frame by frame until the level time reaches t and returns at once if it is already
    // past, so the times passed in must rise. The small margin keeps float rounding from adding an
    // extra frame.
    void StepToLevelTime(float t) {
        while (engine::Time::timeSinceLevelLoad() + 1e-4f < t) Step();
    }
};

TEST_F(TapZones, DefaultsFireAtTheFirstTapOfTheSceneAndAreSpent) {
    // Built without Zone(), so the component's own default count and repeat setting are what is
    // tested.
    auto* zone = Box("Zone", "TouchTrigger", {0, 0, 0})->AddComponent<TouchTrigger>();
    zone->triggerEvent.Add([this] { log.push_back("tap"); });
    zone->endEvent.Add([this] { log.push_back("end"); });
    TapAt({0, 0});  // 2 frames after the start: the stamp starts 5 s back
    EXPECT_EQ(log, (std::vector<std::string>{"tap", "end"}));
    EXPECT_FALSE(zone->object()->GetComponent<engine::BoxCollider2D>()->enabled());
    StepSeconds(1);
    // Calls the handler directly, since the disabled box would stop a real tap. One second has
    // passed, so the debounce cannot be what keeps the log unchanged; the zone itself must know it
    // is spent.
    zone->OnTouchEvent();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TapZones, CountThreeAgainAndAgainWithADebounceThatKeepsItsStamp) {
    TouchTrigger* zone = Zone(3, false);
    struct Tap {
        float at;  // level time, seconds
        const char* expected;
    };
    // Accepted taps move both the stamp and the count: 0.50, 0.71 and 1.00 are the three that
    // bring "end", after which the count starts again. The tap at 0.80 is only 0.09 s after 0.71
    // and is dropped. Had the ignored tap at 0.60 moved the stamp, 0.71 would be 0.11 s away and
    // dropped too.
    const Tap taps[] = {
        {0.50f, "tap"},
        {0.60f, ""},      // within 0.2 s of 0.50
        {0.71f, "tap"},   // 0.21 s after the stamp, which the ignored tap did not move
        {0.80f, ""},
        {1.00f, "tap end"},
        {1.10f, ""},
        {1.30f, "tap"},
        {1.60f, "tap"},
        {1.90f, "tap end"},
    };
    for (const Tap& t : taps) {
        SCOPED_TRACE(t.at);
        StepToLevelTime(t.at);
        log.clear();
        // Called directly instead of through TapAt, which takes frames of its own and would blur
        // the exact times in the table.
        zone->OnTouchEvent();
        std::string got;
        for (const std::string& s : log) got += (got.empty() ? "" : " ") + s;
        EXPECT_EQ(got, t.expected);
    }
    EXPECT_TRUE(zone->object()->GetComponent<engine::BoxCollider2D>()->enabled()) << "a repeating zone stays tappable";
}

TEST_F(TapZones, CountThreeOnceIsSpentAfterTheThird) {
    TouchTrigger* zone = Zone(3, true);
    for (int i = 0; i < 5; ++i) {
        // Longer than the 0.2 s debounce, so each tap counts on its own and the silence of the
        // last two comes from the zone being spent.
        StepSeconds(0.3f);
        TapAt({0, 0});
    }
    EXPECT_EQ(log, (std::vector<std::string>{"tap", "tap", "tap", "end"}));
    EXPECT_FALSE(zone->object()->GetComponent<engine::BoxCollider2D>()->enabled());
}

// ---------------------------------------------------------------- touch effects

TEST_F(TapZones, TouchEffectCopiesTheEffectToThePointer) {
    engine::Object* sparkle = Make("Sparkle");
    // Far from where the pointer will be, so a copy left at the original's place would fail the x
    // and y checks. Only the depth of -2 should carry over.
    sparkle->localPosition = {9, 9, -2};
    auto* particles = sparkle->AddComponent<engine::ParticleSystem>();
    // The copy lives for this duration plus 0.2 s, so 0.7 s in all.
    particles->duration = 0.5f;
    particles->loop = false;
    sparkle->AddComponent<engine::AudioSource>()->clip = engine::Audio::LoadClip("Twinkle");
    auto* effect = Make("Effect")->AddComponent<TouchEffectTrigger>();
    effect->targetEffect = particles;
    engine::Audio::ClearRecorded();

    // Only a move and no press: the effect takes its place from the pointer's position. The Step
    // lets the input take the move in before the effect reads it.
    engine::Input::InjectPointer(engine::Input::PointerEvent::Move, ScreenOf({1.5f, -1}));
    Step();
    effect->OnTouchEffect();
    std::vector<engine::ParticleSystem*> all = engine.FindObjectsOfType<engine::ParticleSystem>();
    ASSERT_EQ(all.size(), 2u);
    // Relies on the search listing the original first and the copy second.
    engine::Object* copy = all[1]->object();
    EXPECT_NEAR(copy->position().x, 1.5f, 1e-4f);
    EXPECT_NEAR(copy->position().y, -1.0f, 1e-4f);
    EXPECT_EQ(copy->position().z, -2.0f) << "the copy keeps the effect's depth";
    EXPECT_TRUE(all[1]->isPlaying());
    ASSERT_EQ(engine::Audio::Recorded().size(), 1u);
    EXPECT_EQ(engine::Audio::Recorded()[0].clip, "Twinkle");

    // At 0.6 s the copy is still inside its 0.7 s; the next 0.15 s brings it to 0.75 s and it must
    // be gone, while the original stays.
    StepSeconds(0.6f);
    EXPECT_EQ(engine.FindObjectsOfType<engine::ParticleSystem>().size(), 2u);
    StepSeconds(0.15f);  // duration + 0.2 s
    EXPECT_EQ(engine.FindObjectsOfType<engine::ParticleSystem>().size(), 1u);
    EXPECT_TRUE(sparkle->IsAlive());

    effect->targetEffect = nullptr;
    // With no target effect the call must do nothing: no crash and no new particle system.
    effect->OnTouchEffect();
    EXPECT_EQ(engine.FindObjectsOfType<engine::ParticleSystem>().size(), 1u);
}

}  // namespace
