/*
 * Tests the UI toolkit from text up to scrolling: colour mark-up, labels and input fields, tweens,
 * panel alpha and clipping, pointer events, buttons, grids and scroll views. Pointer tests inject
 * an event at a screen position and step one frame, after which the toolkit has raycast to a
 * collider and called the handlers on its object. Timed tests step a known number of seconds and
 * compare positions or alphas with values worked out by formula. The fixtures build on each other,
 * the scroll fixture adding a clipped list of ten rows to the helpers of the general one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Input.h"
#include "engine/ui/Markup.h"
#include "engine/store/Text.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "support/UISceneTest.h"

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

// --- mark-up and code points ---

TEST(Markup, RunsFromColourTags) {
    // The base alpha of 0.5 comes back in every coloured run, which shows that a tag replaces red,
    // green and blue but leaves alpha alone.
    const Color base{1, 1, 1, 0.5f};
    const Color red{1, 0, 0, 0.5f}, green{0, 1, 0, 0.5f};
    struct Case {
        const char* text;
        std::vector<engine::TextRun> runs;
    };
    // Colours behave as a stack. In the nested case red is pushed for "a" and green for "b"; the
    // first "[-]" returns to red for "c" and the second to the base for "d". Neighbouring text of
    // one colour stays a single run.
    const Case cases[] = {
        {"plain", {{"plain", base}}},
        {"[ff0000]red[-] white", {{"red", red}, {" white", base}}},
        {"[ff0000]a[00ff00]b[-]c[-]d", {{"a", red}, {"b", green}, {"c", red}, {"d", base}}},  // nested, popped in turn
        {"[-]x", {{"x", base}}},                                   // "[-]" with nothing to end is dropped
        {"[abc] [12345g] [ff0000", {{"[abc] [12345g] [ff0000", base}}},  // brackets that are no colour stay text
        {"[FF0000]A[-]", {{"A", red}}},                            // upper-case hex
        {"[000000]안녕하세요 [ff0000]숲[-]", {{"안녕하세요 ", {0, 0, 0, 0.5f}}, {"숲", red}}},
        {"[ff0000][-]", {}},                                       // empty runs vanish
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine::Markup::Parse(c.text, base), c.runs);
    }
    EXPECT_EQ(engine::Markup::Strip("[000000]숲의 [ff00ff]아침[-]"), "숲의 아침");
}

class UIKit : public test::UISceneTest {
protected:
    void SetUp() override {
        UISceneTest::SetUp();
        Step();
    }
    // The depth orders widgets within one panel. Colliders are on by default because a widget
    // without one is passed over by raycasts, so tests about layout or alpha turn them off.
    template <class W = engine::UIWidget>
    W* Widget(const std::string& name, engine::Object* parent, Vec3 pos, int w, int h, int depth, bool collider = true) {
        W* widget = Child(name, parent, pos)->AddComponent<W>();
        widget->width = w;
        widget->height = h;
        widget->depth = depth;
        widget->collider = collider;
        return widget;
    }
    // Injecting only hands over the event; the step makes the toolkit process it, so its effects
    // can be checked as soon as this returns. MoveTo and Release work the same way.
    void Press(Vec2 p) {
        engine::Input::InjectPointer(engine::Input::PointerEvent::Press, p);
        Step();
    }
    void MoveTo(Vec2 p) {
        engine::Input::InjectPointer(engine::Input::PointerEvent::Move, p);
        Step();
    }
    void Release(Vec2 p) {
        engine::Input::InjectPointer(engine::Input::PointerEvent::Release, p);
        Step();
    }
};

TEST_F(UIKit, LabelsCountAndInputsCutByCodePoint) {
    auto* label = Widget<engine::UILabel>("L", nullptr, {}, 400, 40, 0, false);
    label->text = "[ff0000]숲[-]의 아침 ok";
    EXPECT_EQ(label->CodePointCount(), 8u);  // 숲 의 blank 아 침 blank o k; mark-up is not counted

    auto* field = Widget<engine::UILabel>("F", nullptr, {}, 400, 40, 0, false);
    // The input sits on the label's own object and writes its value into the label's text, which
    // is why the field is checked as well.
    auto* input = field->object()->AddComponent<engine::UIInput>();
    input->characterLimit = 4;
    input->Insert("가나");
    input->Insert("다라마");  // only two code points still fit
    EXPECT_EQ(input->value(), "가나다라");
    // The caret goes from 4 to 3, and Backspace then removes the third code point and leaves the
    // caret at 2.
    input->OnKey(engine::UIKey::Left);
    input->OnKey(engine::UIKey::Backspace);  // removes 다 whole, never a byte of it
    EXPECT_EQ(input->value(), "가나라");
    EXPECT_EQ(input->caret(), 2u);
    EXPECT_EQ(field->text, "가나라");
    input->Clear();
    EXPECT_EQ(input->value(), "");
}

TEST_F(UIKit, ShrinkingLabelFitsItsHeightAndWrapsCjk) {
    auto* label = Widget<engine::UILabel>("L", nullptr, {}, 120, 40, 0, false);
    label->fontSize = 30;
    // Twelve syllables with no blank between them, so fitting the width of 120 depends on breaking
    // lines between characters.
    label->text = "숲의아침숲의아침숲의아침";
    const engine::TextLayout& l = label->Layout();
    EXPECT_LT(l.fontSize, 30);
    // Half a pixel of slack allows for rounding in the measured sizes, here and for the line
    // widths.
    EXPECT_LE(l.height, 40.5f);
    for (const auto& line : l.lines) EXPECT_LE(line.width, 120.5f);

    // This mode keeps the requested size and drops lines instead. A height of 40 has room for one
    // line at size 30 but not for two.
    label->overflow = engine::UILabelOverflow::ClampContent;
    const engine::TextLayout& c = label->Layout();
    EXPECT_EQ(c.fontSize, 30);
    EXPECT_EQ(c.lines.size(), 1u);  // lines below the rectangle are cut
}

// --- tweens ---

struct TweenCase {
    const char* name;
    engine::UITweenStyle style;
    engine::TweenCurve curve;
    float delay;
    // Times must rise within a case, because the test steps by the difference from the sample
    // before.
    std::vector<std::pair<float, float>> samples;  // (seconds after the play, x)
};

TEST_F(UIKit, TweenValuesAtTimes) {
    using S = engine::UITweenStyle;
    using E = engine::TweenCurve::Ease;
    // With a duration of 1 and a travel of 100, x is 100 times the curve's value. Ping-pong at
    // 1.25 s has come back a quarter of the way, giving 75, while loop has started over and gives
    // 25. Ease in follows t^2 and ease out mirrors it, so halfway they give 25 and 75. Ease in-out
    // follows 3t^2 - 2t^3: at 0.25 that is 0.1875 - 0.03125 = 0.15625.
    const TweenCase cases[] = {
        {"once linear", S::Once, {}, 0, {{0.25f, 25}, {0.5f, 50}, {1.0f, 100}, {1.5f, 100}}},
        {"once delayed", S::Once, {}, 0.5f, {{0.25f, 0}, {0.75f, 25}, {1.5f, 100}}},
        {"loop", S::Loop, {}, 0, {{0.5f, 50}, {1.25f, 25}, {2.5f, 50}}},
        {"ping-pong", S::PingPong, {}, 0, {{0.5f, 50}, {1.25f, 75}, {1.75f, 25}, {2.25f, 25}}},
        {"ease in", S::Once, engine::TweenCurve::FromEase(E::EaseIn), 0, {{0.5f, 25}, {1.0f, 100}}},
        {"ease out", S::Once, engine::TweenCurve::FromEase(E::EaseOut), 0, {{0.5f, 75}}},
        {"ease in-out", S::Once, engine::TweenCurve::FromEase(E::EaseInOut), 0, {{0.25f, 15.625f}, {0.5f, 50}}},
        {"keys", S::Once, engine::TweenCurve::FromKeys({{0, 0}, {0.5f, 1}, {1, 0}}), 0, {{0.25f, 50}, {0.5f, 100}, {0.75f, 50}}},
    };
    engine.SetFixedDelta(0.05f);  // sample times fall on frames
    for (const TweenCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Object* o = Make(c.name);
        auto* t = o->AddComponent<engine::TweenPosition>();
        t->from = {0, 0, 0};
        t->to = {100, 0, 0};
        t->duration = 1;
        t->delay = c.delay;
        t->style = c.style;
        t->animationCurve = c.curve;
        t->ResetToBeginning();
        t->PlayForward();
        float elapsed = 0;
        for (auto [at, x] : c.samples) {
            StepSeconds(at - elapsed);
            elapsed = at;
            EXPECT_NEAR(o->localPosition.x, x, 0.05f) << "at " << at << " s";
        }
        // The object goes away with the frame stepped next, so no tween from this case runs into
        // the following one.
        engine::Destroy(o);
        Step();
    }
}

TEST_F(UIKit, TweenReverseResetFinishAndDurationChange) {
    engine.SetFixedDelta(0.05f);
    auto* w = Widget("W", nullptr, {}, 10, 10, 0, false);
    auto* t = w->object()->AddComponent<engine::TweenAlpha>();
    t->from = 0;
    t->to = 1;
    t->duration = 1;
    int finished = 0;
    engine::UITweener* seen = nullptr;
    t->onFinished.Add([&] {
        ++finished;
        // The static current pointer names the tween whose callback is running, so it is copied
        // here, during the call.
        seen = engine::UITweener::current;
    });
    Step();  // its Start: added between frames, it moves from the frame after
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(w->alpha(), 1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(seen, t);
    EXPECT_FALSE(t->enabled());  // a finished Once tween stops

    // Playing in reverse also wakes the tween, which had disabled itself on finishing. It leaves
    // from 1, so a quarter of a second brings it to 0.75.
    t->PlayReverse();
    StepSeconds(0.25f);
    EXPECT_NEAR(w->alpha(), 0.75f, 1e-4f);
    t->duration = 0.5f;  // the rest runs at the new speed: 0.75 -> 0 takes 0.375 s
    // At the new duration 0.35 s covers 0.35 / 0.5 = 0.7, and 0.75 - 0.7 = 0.05.
    StepSeconds(0.35f);
    EXPECT_NEAR(w->alpha(), 0.05f, 1e-4f);
    // This frame could cover 0.1 with only 0.05 left, so the value has to stop at 0 and not pass
    // it. Reaching the start in reverse counts as a finish too.
    StepSeconds(0.05f);
    EXPECT_FLOAT_EQ(w->alpha(), 0);
    EXPECT_EQ(finished, 2);

    t->duration = 1;
    engine::UITweener::RewindAll(w->object());  // back to 0 and forward again
    EXPECT_FLOAT_EQ(w->alpha(), 0);
    StepSeconds(0.5f);
    EXPECT_NEAR(w->alpha(), 0.5f, 1e-4f);
    // Takes effect at once: the alpha is read back without a step in between.
    t->ResetToBeginning();
    EXPECT_FLOAT_EQ(w->alpha(), 0);
}

// --- hit testing and events ---

class Recorder : public engine::Component, public engine::UIEventHandler {
public:
    // Must be set before any event arrives, since the handlers use it without a check.
    std::vector<std::string>* log = nullptr;
    void OnPress(bool down) override { log->push_back(object()->name + (down ? ".press" : ".release")); }
    void OnClick() override { log->push_back(object()->name + ".click"); }
    void OnHover(bool over) override { log->push_back(object()->name + (over ? ".over" : ".out")); }
};

TEST_F(UIKit, PanelAlphaReachesTheWidgetsOnItsObjectAndBelow) {
    engine::Object* outer = Child("Outer");
    outer->AddComponent<engine::UIPanel>()->SetAlpha(0.5f);
    // A board: its own panel and its background sprite on one object.
    auto* board = Widget("Board", outer, {}, 100, 100, 0, false);
    board->object()->AddComponent<engine::UIPanel>()->SetAlpha(0.25f);
    auto* text = Widget("Text", board->object(), {}, 50, 20, 1, false);
    text->SetAlpha(0.8f);
    // Alphas multiply down the tree: 0.5 * 0.25 = 0.125 for the board, whose own panel counts for
    // it as well, and 0.125 * 0.8 = 0.1 for the text below it.
    EXPECT_FLOAT_EQ(board->finalAlpha(), 0.125f);
    EXPECT_FLOAT_EQ(text->finalAlpha(), 0.1f);
    auto* plain = Widget("Plain", outer, {}, 10, 10, 0, false);
    EXPECT_FLOAT_EQ(plain->finalAlpha(), 0.5f);
}

TEST_F(UIKit, TapGoesToTopmostColliderAndNotToTheWorld) {
    engine::Object* low = Child("Low");
    low->AddComponent<engine::UIPanel>()->depth = 1;
    engine::Object* high = Child("High");
    high->AddComponent<engine::UIPanel>()->depth = 5;
    // Widget depth loses to panel depth: "Front" (depth 100) sits in the lower panel.
    Widget("Front", low, {0, 0, 0}, 200, 200, 100);
    Widget("Back", high, {50, 0, 0}, 200, 200, 0);
    Widget("Top", high, {80, 0, 0}, 100, 100, 3);
    // This has the highest depth in the higher panel and covers x from -200 to 200, yet the first
    // three cases hit what lies beneath it.
    Widget("NoCollider", high, {0, 0, 0}, 400, 400, 9, false);

    struct Case {
        Vec2 at;
        const char* hit;
    };
    const Case cases[] = {
        {ScreenOf(-80, 0), "Front"},   // only the lower panel's widget is there
        {ScreenOf(0, 0), "Back"},      // higher panel wins over higher widget depth
        {ScreenOf(100, 0), "Top"},     // same panel: higher widget depth
        {ScreenOf(0, 300), nullptr},   // only a widget without a collider
    };
    for (const Case& c : cases) {
        engine::Object* hit = engine::UICamera::Raycast(c.at);
        // A miss is turned into the word "none", so hits and misses compare as strings and a
        // failure prints both names.
        EXPECT_EQ(hit ? hit->name.c_str() : "none", std::string(c.hit ? c.hit : "none")) << c.at.x << "," << c.at.y;
    }

    Press(ScreenOf(100, 0));
    // Read while the pointer is still down, before the release is injected.
    EXPECT_TRUE(engine::UICamera::inputTaken());  // the world's tap router skips this press
    Release(ScreenOf(100, 0));
    Press(ScreenOf(0, 300));
    EXPECT_FALSE(engine::UICamera::inputTaken());
    Release(ScreenOf(0, 300));
}

TEST_F(UIKit, HoverFollowsAMovingPointerOnly) {
    std::vector<std::string> log;
    auto* card = Widget("Card", nullptr, {0, 0, 0}, 200, 200, 0)->object()->AddComponent<Recorder>();
    card->log = &log;
    // Starts off the card, so that the next move is a real entry and gives exactly one "over".
    MoveTo(ScreenOf(500, 300));
    MoveTo(ScreenOf(10, 0));
    Step(3);  // a still pointer keeps the hover
    EXPECT_EQ(log, std::vector<std::string>{"Card.over"});
    EXPECT_EQ(engine::UICamera::hoveredObject(), card->object());
    Press(ScreenOf(10, 0));
    Release(ScreenOf(10, 0));
    Step();  // the pointer up again, still over the card: no second hover
    EXPECT_EQ(log, (std::vector<std::string>{"Card.over", "Card.press", "Card.release", "Card.click"}));
    MoveTo(ScreenOf(500, 300));
    EXPECT_EQ(log.back(), "Card.out");
    EXPECT_EQ(engine::UICamera::hoveredObject(), nullptr);
}

TEST_F(UIKit, ClippedPanelHidesItsWidgetsFromTaps) {
    engine::Object* list = Child("List");
    auto* panel = list->AddComponent<engine::UIPanel>();
    panel->clipping = true;
    panel->clipSize = {100, 100};
    // The row reaches from -150 to 150 but the clip only from -50 to 50, so x = 40 can be hit and
    // x = 120 cannot.
    Widget("Row", list, {0, 0, 0}, 300, 50, 0);
    EXPECT_NE(engine::UICamera::Raycast(ScreenOf(40, 0)), nullptr);
    EXPECT_EQ(engine::UICamera::Raycast(ScreenOf(120, 0)), nullptr);  // inside the row, outside the clip
}

TEST_F(UIKit, ButtonClicksInOrderWithThePressedButtonReadable) {
    auto* w = Widget<engine::UISprite>("Ok", nullptr, {}, 100, 40, 0);
    auto* b = w->object()->AddComponent<engine::UIButton>();
    std::vector<std::string> log;
    w->object()->AddComponent<Recorder>()->log = &log;
    std::vector<engine::UIButton*> seen;
    // The running button is readable only during its callbacks; after the click it is null again,
    // as checked below.
    b->onClick.Add([&] { seen.push_back(engine::UIButton::current); log.push_back("first"); });
    b->onClick.Add([&] { log.push_back("second"); });
    Press(ScreenOf(0, 0));
    // A shift of 5 pixels between press and release still counts as a click.
    Release(ScreenOf(5, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"Ok.press", "Ok.release", "first", "second", "Ok.click"}));
    EXPECT_EQ(seen, std::vector<engine::UIButton*>{b});
    EXPECT_EQ(engine::UIButton::current, nullptr);

    // Released elsewhere, or after a long drag: no click.
    log.clear();
    Press(ScreenOf(0, 0));
    // At x = 300 the pointer is well off the button, which spans -50 to 50. The pressed object is
    // still told of the release, but neither the callbacks nor OnClick run.
    Release(ScreenOf(300, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"Ok.press", "Ok.release"}));

    // A disabled button takes no tap at all.
    b->SetEnabled(false);
    EXPECT_EQ(engine::UICamera::Raycast(ScreenOf(0, 0)), nullptr);
    // Calling Click directly does not get around the disabled state: the log keeps its two
    // entries.
    b->Click();
    EXPECT_EQ(log.size(), 2u);
}

// --- scroll views and springs ---

class UIScroll : public UIKit {
protected:
    engine::UIScrollView* view = nullptr;
    engine::Object* list = nullptr;
    void SetUp() override {
        UIKit::SetUp();
        list = Child("List");
        auto* panel = list->AddComponent<engine::UIPanel>();
        panel->clipping = true;
        // The clip is centred on the list and spans x from -200 to 200, so at rest its left edge
        // meets that of the content.
        panel->clipSize = {400, 100};
        view = list->AddComponent<engine::UIScrollView>();
        view->movement = engine::UIScrollMovement::Horizontal;
        // Ten 100-pixel rows from x = -200: the content spans [-200, 800].
        auto* grid = Child("Grid", list, {-150, 0, 0})->AddComponent<engine::UIGrid>();
        grid->cellWidth = 100;
        // The format pads to two digits, giving "00" to "09", the names by which the grid test
        // finds the rows.
        for (int i = 0; i < 10; ++i) Widget(engine::Format("{0:00}", i), grid->object(), {}, 100, 80, 0);
        grid->Reposition();
        Step();
    }
};

TEST_F(UIScroll, GridPutsChildrenInCellsInOrder) {
    engine::Object* grid = list->Find("Grid");
    auto* g = grid->GetComponent<engine::UIGrid>();
    // With "01" hidden, "05" is the fifth child shown. Four fit on a line, so it opens the second
    // one, at x = 0 and one cell height down.
    g->maxPerLine = 4;
    grid->Find("01")->SetActive(false);  // hidden rows take no cell
    g->Reposition();
    EXPECT_EQ(grid->Find("00")->localPosition, Vec3(0, 0, 0));
    EXPECT_EQ(grid->Find("02")->localPosition, Vec3(100, 0, 0));
    EXPECT_EQ(grid->Find("05")->localPosition, Vec3(0, -200, 0));
    EXPECT_EQ(g->GetChildList().size(), 9u);
}

TEST_F(UIScroll, MomentumDriftsByVelocityOverStrength) {
    // The expected drift is -90 / 9 = -10.
    view->currentMomentum = {-90, 0, 0};  // virtual pixels per second
    view->dampenStrength = 9;
    StepSeconds(3);
    // Total drift of e^(-kt) decay is v / k = 10 pixels (less the sub-pixel tail).
    EXPECT_NEAR(list->localPosition.x, -10, 0.15f);
    // An exact comparison: decay alone would only approach zero, so the view has to clear a small
    // remainder itself.
    EXPECT_EQ(view->currentMomentum, Vec3());
    // The clip offset moves against the list by the same amount, so their sum, the clip's place on
    // screen, does not change.
    EXPECT_NEAR(list->GetComponent<engine::UIPanel>()->clipOffset.x, 10, 0.15f);  // the clip stays on screen
}

TEST_F(UIScroll, SpringFollowsItsExponentialAndFinishesOnTarget) {
    int finished = 0;
    auto* s = engine::SpringPanel::Begin(list, {-100, 0, 0}, 10);
    s->onFinished.Add([&] { ++finished; });
    StepSeconds(0.1f);
    // After 0.1 s at strength 10 the exponent is -1, so about 63.2 of the 100 pixels are covered.
    EXPECT_NEAR(list->localPosition.x, -100 * (1 - std::exp(-1.0f)), 0.05f);
    StepSeconds(2);
    // Also exact: the spring has to set the target itself at the end, then report once and disable
    // itself.
    EXPECT_EQ(list->localPosition, Vec3(-100, 0, 0));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(s->enabled());
}

TEST_F(UIScroll, DragPastTheEndSpringsBackAndResetReturnsToStart) {
    std::vector<std::string> ends;
    view->onDragFinished.Add([&] { ends.push_back("end"); });
    // The pointer lands on the row spanning 0 to 100, so the drag reaches the view through one of
    // its rows.
    Press(ScreenOf(10, 0));
    MoveTo(ScreenOf(70, 0));
    MoveTo(ScreenOf(130, 0));  // content's left edge now 120 px inside the clip
    EXPECT_NEAR(list->localPosition.x, 120, 0.01f);
    Release(ScreenOf(130, 0));
    // The callback belongs to the release, not to the end of the spring back, which has not run
    // yet.
    EXPECT_EQ(ends.size(), 1u);
    StepSeconds(2);
    EXPECT_NEAR(list->localPosition.x, 0, 0.01f);  // back with the left edge on the clip's

    // At -350 the content spans -550 to 450 and still covers the clip, so the return to 0 comes
    // from ResetPosition alone. It happens at once, with no frame stepped.
    view->MoveRelative({-350, 0, 0});
    view->ResetPosition();
    EXPECT_NEAR(list->localPosition.x, 0, 0.01f);
    EXPECT_NEAR(view->ContentBounds().x, list->GetComponent<engine::UIPanel>()->localClipRect().x, 0.01f);
}

}  // namespace
