// The UI utilities: fades, ramps, delayed operations, atlas choice and grade colours.
#include <string>

#include "engine/scene/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "screens/UIUtility.h"
#include "support/EngineTest.h"

namespace {

// The component that starts and owns the routines under test.
class Owner : public engine::Component {};

// Routines are started on a separate owner, so they keep running while the object they fade is
// inactive. A step is 1/60 s, which turns the durations below into frame counts: 0.5 s is 30
// steps.
class UIUtilityTest : public test::EngineTest {
protected:
    // Routines start inside a running game, where a frame's time has passed.
    UIUtilityTest() { Step(); }
    // Made before the constructor's Step(), because member initialisers run ahead of the
    // constructor's body.
    Owner* owner = Make("Owner")->AddComponent<Owner>();
    engine::UIWidget* MakeWidget(bool active) {
        engine::Object* o = Make("Widget");
        o->SetActive(active);
        return o->AddComponent<engine::UIWidget>();
    }
};

// StartRoutine runs the routine up to its first wait before it returns, so the object is active at
// alpha 0 before any frame has passed and never flashes at its old alpha. From there the alpha
// rises by 1/30 a step.
TEST_F(UIUtilityTest, ShowFadeStartsAtZeroInTheActivatingStepAndEndsAtOne) {
    engine::UIWidget* w = MakeWidget(false);
    w->SetAlpha(1);
    owner->StartRoutine(UIUtility::IE_ShowWidget(true, w, false, 0, 0.5f));
    EXPECT_TRUE(w->object()->activeSelf());
    EXPECT_EQ(w->alpha(), 0.0f);
    for (int k = 1; k < 30; ++k) {
        Step();
        EXPECT_NEAR(w->alpha(), k / 30.0f, 1e-4f) << k;
    }
    // Two steps rather than one leave a frame of slack for rounding in the summed frame times.
    Step(2);
    EXPECT_EQ(w->alpha(), 1.0f);
}

TEST_F(UIUtilityTest, HideFadeStartsAtOneAndDeactivatesAtItsEnd) {
    engine::UIWidget* w = MakeWidget(true);
    // The fade ignores this value: a hide begins at 1, however faint the widget was.
    w->SetAlpha(0.3f);
    owner->StartRoutine(UIUtility::IE_ShowWidget(false, w, false, 0, 0.5f));
    EXPECT_EQ(w->alpha(), 1.0f);
    StepSeconds(0.45f);
    EXPECT_TRUE(w->object()->activeSelf());
    StepSeconds(0.1f);
    EXPECT_EQ(w->alpha(), 0.0f);
    EXPECT_FALSE(w->object()->activeSelf());
}

TEST_F(UIUtilityTest, FadeTimingByDelayAndDuration) {
    struct Case {
        const char* name;
        bool show;
        float delay, duration;
        int framesUntilEnd;  // frames after the start call at which the end value stands
    };
    // The frame counts follow from 60 steps a second: 0.1 s is 6 frames and a delay of 0.25 s is
    // 15. A duration of zero or less sets the end value without a wait of its own.
    const Case cases[] = {
        {"no delay, no duration: in the starting call", true, 0, 0, 0},
        {"negative duration hides in the starting call", false, 0, -1, 0},
        {"a delay of 0 does not wait", true, 0, 0.1f, 6},
        {"a delay is waited first", false, 0.25f, 0, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::UIWidget* w = MakeWidget(!c.show);
        owner->StartRoutine(UIUtility::IE_ShowWidget(c.show, w, false, c.delay, c.duration));
        Step(c.framesUntilEnd);
        EXPECT_EQ(w->alpha(), c.show ? 1.0f : 0.0f);
        EXPECT_EQ(w->object()->activeSelf(), c.show);
        if (c.framesUntilEnd > 0) {
            // one frame earlier the end value did not stand yet
            engine::UIWidget* v = MakeWidget(!c.show);
            owner->StartRoutine(UIUtility::IE_ShowWidget(c.show, v, false, c.delay, c.duration));
            Step(c.framesUntilEnd - 1);
            // A widget being hidden stays active until the end, and one being shown is active from
            // the moment its delay is over. Of the two cases that get here, the show has no delay
            // and the hide has one, so both expect an active object.
            EXPECT_EQ(v->object()->activeSelf(), !c.show || c.delay == 0);
            EXPECT_NE(v->alpha(), c.show ? 1.0f : 0.0f);
        }
    }
}

// The ramps to a given alpha start from the current value, unlike the show and hide fades, which
// start at 0 or 1.
TEST_F(UIUtilityTest, PanelFadeAndRampsEndOnTheirExactValues) {
    engine::Object* o = Make("Panel");
    auto* panel = o->AddComponent<engine::UIPanel>();
    owner->StartRoutine(UIUtility::IE_PanelAlpha(panel, 0.5f, 0.5f));
    EXPECT_EQ(panel->alpha(), 1.0f);
    StepSeconds(0.6f);
    EXPECT_EQ(panel->alpha(), 0.5f);
    owner->StartRoutine(UIUtility::IE_PanelAlpha(panel, 1.0f, 0.4f));
    StepSeconds(0.2f);
    // Halfway through the 0.4 s from 0.5 to 1.0.
    EXPECT_NEAR(panel->alpha(), 0.75f, 0.02f);
    StepSeconds(0.3f);
    EXPECT_EQ(panel->alpha(), 1.0f);

    owner->StartRoutine(UIUtility::IE_ShowPanel(false, panel, false, 0, 0.5f));
    StepSeconds(0.6f);
    EXPECT_EQ(panel->alpha(), 0.0f);
    EXPECT_FALSE(o->activeSelf());

    engine::UIWidget* w = MakeWidget(true);
    w->SetAlpha(0.2f);
    // The delay ends at 0.5 s and the ramp at 1.0 s; the checks fall at 0.45 s, 0.75 s and 1.15 s,
    // so one lies before, one inside and one after it.
    owner->StartRoutine(UIUtility::IE_WidgetAlpha(w, 0.8f, 0.5f, 0.5f));  // duration before delay
    StepSeconds(0.45f);
    EXPECT_EQ(w->alpha(), 0.2f);
    StepSeconds(0.3f);
    EXPECT_GT(w->alpha(), 0.2f);
    EXPECT_LT(w->alpha(), 0.8f);
    StepSeconds(0.4f);
    EXPECT_EQ(w->alpha(), 0.8f);
}

TEST_F(UIUtilityTest, RendererFadeKeepsTheColourAndActsOnActivityOnlyWhenAsked) {
    struct Case {
        bool show, bActive;
        bool startActive;
        bool activeDuring, activeAfter;
    };
    // With bActive the object is switched on at the start of a show and off at the end of a hide.
    // Without it the activity stays as it was, and the colour fades even on an inactive object, as
    // in the third case.
    const Case cases[] = {
        {true, true, false, true, true},
        {false, true, true, true, false},
        {true, false, false, false, false},
        {false, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "show " << c.show << ", active " << c.bActive);
        engine::Object* o = Make("Sprite");
        o->SetActive(c.startActive);
        auto* r = o->AddComponent<engine::SpriteRenderer>();
        // An alpha of 0.5 that neither fade starts from, and three different colour parts, so that
        // a lost or mixed-up part would show.
        r->material.SetColor({0.2f, 0.4f, 0.6f, 0.5f});
        owner->StartRoutine(UIUtility::IE_AlphaRenderer(c.show, r, 0, 0.5f, c.bActive));
        EXPECT_EQ(o->activeSelf(), c.activeDuring);
        EXPECT_EQ(r->material.color().a, c.show ? 0.0f : 1.0f);
        StepSeconds(0.25f);
        EXPECT_NEAR(r->material.color().a, 0.5f, 0.02f);
        StepSeconds(0.3f);
        EXPECT_EQ(r->material.color(), (engine::Color{0.2f, 0.4f, 0.6f, c.show ? 1.0f : 0.0f}));
        EXPECT_EQ(o->activeSelf(), c.activeAfter);
    }
}

TEST_F(UIUtilityTest, NodeFadeTouchesActiveRenderersWithAColourProperty) {
    engine::Object* root = Make("Root");
    auto* a = Make("A", root)->AddComponent<engine::SpriteRenderer>();
    auto* tinted = Make("Tinted", root)->AddComponent<engine::SpriteRenderer>();
    // Replaces the material's colour list, leaving _TintColor as its one entry; the fade finds no
    // plain colour to change and passes the renderer by.
    tinted->material.colors = {{"_TintColor", {1, 1, 1, 0.3f}}};
    engine::Object* late = Make("Late", root);
    late->SetActive(false);
    auto* b = late->AddComponent<engine::SpriteRenderer>();
    b->material.SetColor({1, 0, 0, 0.7f});
    owner->StartRoutine(UIUtility::IE_RendererAll(false, root, 0, 0.5f, true));
    EXPECT_EQ(a->material.color().a, 1.0f);
    StepSeconds(0.2f);
    // Activity is checked at each step, not just at the start, so the late renderer takes on the
    // alpha the others have reached. Its own 0.7 plays no part.
    late->SetActive(true);  // joins the fade at its next step
    Step();
    EXPECT_NEAR(b->material.color().a, a->material.color().a, 1e-6f);
    EXPECT_EQ(tinted->material.GetColor("_TintColor").a, 0.3f);
    StepSeconds(0.4f);
    EXPECT_EQ(a->material.color().a, 0.0f);
    EXPECT_EQ(b->material.color(), (engine::Color{1, 0, 0, 0}));
    EXPECT_FALSE(root->activeSelf());
}

// Even a delay of 0 waits one frame here, whereas the fades skip a delay of 0 and act inside the
// starting call.
TEST_F(UIUtilityTest, DelayedOperationsNeverActInTheStartingStep) {
    int calls = 0;
    owner->StartRoutine(UIUtility::IE_DelayedEvent([&] { ++calls; }, 0));
    EXPECT_EQ(calls, 0);
    Step();
    EXPECT_EQ(calls, 1);
    owner->StartRoutine(UIUtility::IE_DelayedEvent(nullptr, 0));  // no action: nothing
    Step();

    engine::Object* late = Make("Late");
    late->SetActive(false);
    owner->StartRoutine(UIUtility::IE_DelayedActivate(late, 0.5f));
    StepSeconds(0.45f);
    EXPECT_FALSE(late->activeSelf());
    StepSeconds(0.1f);
    EXPECT_TRUE(late->activeSelf());

    engine::Object* gone = Make("Gone");
    gone->SetActive(false);
    owner->StartRoutine(UIUtility::IE_DelayedActivate(gone, 0.2f));
    // The routine belongs to the owner, so destroying its target does not stop it; it still wakes
    // after 0.2 s and has to notice that the object is gone.
    engine::Destroy(gone);
    StepSeconds(0.3f);  // a destroyed object is skipped
}

TEST_F(UIUtilityTest, AtlasFollowsTheNameMarker) {
    struct Case {
        const char* name;
        const char* sprite;
        const char* atlas;
    };
    // The "_c" and "_i" markers choose the atlas and are cut from the name wherever they stand, so
    // "a_c_b_c" becomes "a_b". If both occur, "_c" decides the atlas and both are cut; a name with
    // neither is kept whole and gets the default atlas.
    const Case cases[] = {
        {"voza_c", "voza", UIUtility::kCharacterAtlas},
        {"honey_i", "honey", UIUtility::kItemAtlas},
        {"berry_i_c", "berry", UIUtility::kCharacterAtlas},
        {"forestPoint", "forestPoint", UIUtility::kDefaultAtlas},
        {"wood_icon", "woodcon", UIUtility::kItemAtlas},  // a marker inside a word goes too
        {"a_c_b_c", "a_b", UIUtility::kCharacterAtlas},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* sprite = Make("Icon")->AddComponent<engine::UISprite>();
        UIUtility::ApplyIconAndAtlas(sprite, c.name);
        EXPECT_EQ(sprite->spriteName, c.sprite);
        EXPECT_EQ(sprite->atlas, c.atlas);
    }
    UIUtility::ApplyIconAndAtlas(nullptr, "voza_c");  // no sprite: nothing
}

TEST_F(UIUtilityTest, GradeColoursTheLabel) {
    struct Case {
        int grade;
        engine::Color color;
    };
    // A colour that belongs to no grade, so that a label left alone can be told from one that was
    // set. Grades outside 0 to 3 must leave it as it is.
    const engine::Color before{0.1f, 0.2f, 0.3f, 1};
    const Case cases[] = {
        {0, {1, 1, 1, 1}}, {1, {0.7f, 1, 0.5f, 1}}, {2, {0.45f, 0.9f, 1, 1}}, {3, {1, 1, 0.4f, 1}},
        {4, before}, {-1, before},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grade);
        auto* label = Make("Name")->AddComponent<engine::UILabel>();
        label->color = before;
        UIUtility::ApplyItemGradeColor(label, static_cast<ItemGrade>(c.grade));
        EXPECT_EQ(label->color, c.color);
    }
    // A missing label is passed over, like the missing sprite in the atlas test.
    UIUtility::ApplyItemGradeColor(nullptr, ItemGrade::Blue);
}

}  // namespace
