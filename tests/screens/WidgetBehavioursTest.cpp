// The small widget behaviours: typed-out texts, repeating and delayed
// buttons, press events, localised fonts and pictures, tween triggers, the
// back key and the store page.
#include <string>
#include <vector>

#include "engine/base/Input.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "screens/AppRating.h"
#include "screens/ScreenTestSupport.h"
#include "screens/UITweenTrigger.h"
#include "screens/UIWidgetBehaviours.h"

namespace {

using screentest::ScreenTest;

// At moves the test clock to an absolute time, so a test that starts partway takes Now() first and
// adds its offsets to that; the others count in plain seconds from zero.
class Behaviours : public ScreenTest {
protected:
    // A label whose text id is 4000 ("Tree"), typed out.
    UITweenLabel* TypingLabel(engine::Object* o, engine::Object* show) {
        label = o->AddComponent<engine::UILabel>();
        o->AddComponent<UIApplyLabelText>()->textID = 4000;
        o->SetActive(false);  // fields first, as content sets them
        // The typing component joins an inactive object, so the delay and the target below are in
        // place before it first runs. The caller must activate the object to start the typing.
        auto* typing = o->AddComponent<UITweenLabel>();
        typing->showObjectDelay = 0.3f;
        typing->showObject = engine::Ref<engine::Object>(show);
        return typing;
    }
    // Null until TypingLabel fills it, so a test has to call that helper before it reads the text.
    // The component belongs to its object, not to the fixture.
    engine::UILabel* label = nullptr;
};

TEST_F(Behaviours, TypedLabelShowsOneCharacterPerStep) {
    engine::Object* show = Make("Arrow");
    show->SetActive(false);
    engine::Object* o = Make("Typing");
    TypingLabel(o, show);
    o->SetActive(true);
    const float from = Now();
    struct Moment { float t; std::string text; };
    // The moments lie 0.05 s to either side of a half-second step. The step at 0.5 s still shows
    // nothing, then each one adds a character: "T" at 1.0, "Tre" at 2.0 and the whole word at 2.5.
    const Moment moments[] = {{0.45f, ""}, {0.55f, ""}, {1.05f, "T"}, {2.05f, "Tre"}, {2.55f, "Tree"}};
    for (const Moment& m : moments) {
        At(from + m.t);
        EXPECT_EQ(label->text, m.text) << m.t;
    }
    EXPECT_FALSE(show->activeSelf());
    // The delay of 0.3 s runs from the last character, not from the activation: 2.5 + 0.3 = 2.8 s,
    // just before this check at 2.85 s.
    At(from + 2.55f + 0.3f);
    EXPECT_TRUE(show->activeSelf());

    o->SetActive(false);  // emptied, and typed again from the start
    EXPECT_EQ(label->text, "");
    // The speed-up is asked for while the object is inactive and must survive the next activation.
    // Without it the label would still be empty 0.1 s after the restart, as the first moment above
    // shows.
    o->GetComponent<UITweenLabel>()->OnSpeedUp();
    o->SetActive(true);
    At(Now() + 0.1f);
    EXPECT_EQ(label->text, "Tree");
}

TEST_F(Behaviours, ApplyLabelTextSetsTheTextUnlessTyped) {
    engine::Object* o = Make("Label");
    auto* plain = o->AddComponent<engine::UILabel>();
    o->AddComponent<UIApplyLabelText>()->textID = 4000;
    // One frame is enough for the text to be looked up by its id and written into the label on the
    // same object.
    Step();
    EXPECT_EQ(plain->text, "Tree");
}

// The repeat works through the onClick of the button on the same object. The gaps shrink while the
// button is held: 0.5 s to the first click, then 0.4 s, then 0.3 s.
TEST_F(Behaviours, AutoPressRepeatsWhileHeld) {
    engine::Object* o = Make("Plus");
    auto* button = o->AddComponent<engine::UIButton>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    auto* repeat = o->AddComponent<UIButtonAutoPress>();
    const float from = Now();
    // The press itself gives no click; a count of 4 below would mean that it did.
    repeat->OnPress(true);
    At(from + 1.3f);
    EXPECT_EQ(clicks, 3);  // at 0.5, 0.9 and 1.2 s
    repeat->OnPress(false);
    // The wait of 1.7 s after the release is longer than any gap seen while held, so a repeat left
    // running would show up here.
    At(from + 3);
    EXPECT_EQ(clicks, 3);
}

TEST_F(Behaviours, PressCallbackHonoursItsDelay) {
    engine::Object* o = Make("Hold");
    auto* press = o->AddComponent<UIButtonPressCallback>();
    // This is the least time between two accepted presses, not a wait before the event: the press
    // at 1.0 s reports at once, while the one at 1.5 s comes only 0.5 s later and is dropped.
    press->pressDelay = 1;
    std::vector<std::string> events;
    press->pressOnEvent.Add([&] { events.push_back("on"); });
    press->pressOutEvent.Add([&] { events.push_back("out"); });
    At(1.0f);
    press->OnPress(true);
    press->OnPress(false);
    At(1.5f);
    press->OnPress(true);   // within the delay: ignored, and so is its release
    press->OnPress(false);
    EXPECT_EQ(events, (std::vector<std::string>{"on", "out"}));
}

// Two independent delays share one timeline. The button is enabled at about 1.0 s; the sprite
// waits 0.5 s and then fades in over 0.5 s, so it is also complete at about 1.0 s. The checks at
// 0.9 and 1.1 s bracket both.
TEST_F(Behaviours, DelayedButtonAndDelayedSprite) {
    engine::Object* o = Make("Later");
    o->SetActive(false);
    auto* button = o->AddComponent<engine::UIButton>();
    button->isEnabled = false;
    o->AddComponent<UIDelayedButton>()->delay = 1;
    engine::Object* s = Make("Sprite");
    auto* sprite = s->AddComponent<engine::UISprite>();
    auto* show = Make("Shower")->AddComponent<UIDelayedShowSprite>();
    // The component sits on an object of its own and reaches the sprite through this reference, so
    // it must be set before the first Step.
    show->targetUI = engine::Ref<engine::UIWidget>(sprite);
    show->delay = 0.5f;
    show->duration = 0.5f;
    o->SetActive(true);
    Step();
    At(0.9f);
    EXPECT_FALSE(button->isEnabled);
    EXPECT_LT(sprite->alpha(), 1.0f);
    At(1.1f);
    EXPECT_TRUE(button->isEnabled);
    EXPECT_FLOAT_EQ(sprite->alpha(), 1.0f);
}

// The list is searched in order for the current language and the search ends at the first entry
// that matches, even if that entry turns out to be unusable.
TEST_F(Behaviours, FontLocalisationTakesTheFirstMatch) {
    save->ChangeLanguage("JP");
    struct Case { std::vector<LTInfo> list; std::string font; int size; };
    // In the second case the first JP entry has size 40 but no font name, so neither its size nor
    // the later Japanese entry is used. The 24 is the size a new label has, as the loop sets only
    // the font.
    const Case cases[] = {
        {{{"EN", "Latin", 30, ""}, {"JP", "Japanese", 28, ""}}, "Japanese", 28},
        {{{"JP", "", 40, ""}, {"JP", "Japanese", 28, ""}}, "Scene", 24},  // first match without a font
        {{{"KR", "Korean", 30, ""}}, "Scene", 24},                        // no entry: unchanged
    };
    for (const Case& c : cases) {
        engine::Object* o = Make("Text");
        auto* text = o->AddComponent<engine::UILabel>();
        text->font = "Scene";
        o->AddComponent<UIFontLocalization>()->listLTInfo = c.list;
        Step();
        EXPECT_EQ(text->font, c.font);
        EXPECT_EQ(text->fontSize, c.size);
    }
    // Pictures treat an empty entry differently from fonts: a matching entry without a font leaves
    // the label as it was, but one without a picture overwrites the name already set.
    engine::Object* o = Make("Picture");
    auto* picture = o->AddComponent<engine::UITexture>();
    picture->texture = "title_kr";
    o->AddComponent<UILocalizationTexture>()->listLTInfo = {{"JP", "", 0, ""}};
    Step();
    EXPECT_EQ(picture->texture, "");  // the entry has no picture: cleared
}

TEST_F(Behaviours, ParticleDrawsRelativeToItsPanel) {
    auto* panel = Make("Board")->AddComponent<engine::UIPanel>();
    panel->startingRenderQueue = 3100;
    engine::Object* o = Make("Sparkles");
    auto* renderer = o->AddComponent<engine::SpriteRenderer>();
    auto* queue = o->AddComponent<UIParticleRenderQueue>();
    queue->panel = engine::Ref<engine::UIPanel>(panel);
    Step();
    // The renderer lands two below the panel's starting queue: 3100 - 2 = 3098.
    EXPECT_EQ(renderer->material.renderQueue, 3098);
    // The component switches itself off once the queue is set, so the work is done in a single
    // pass and not every frame.
    EXPECT_FALSE(queue->enabled());
}

TEST_F(Behaviours, TweenTriggerPlaysBackThenDeactivates) {
    engine::Object* o = Make("Options");
    auto* slide = o->AddComponent<engine::TweenPosition>();
    slide->to = {0, 100, 0};
    slide->duration = 0.4f;
    // The delay counts towards the length of a run: 0.1 + 0.4 = 0.5 s. That is why the forward run
    // is checked at 0.6 s.
    slide->delay = 0.1f;
    auto* trigger = o->AddComponent<UITweenTrigger>();
    trigger->RewindTweenAll();
    At(0.6f);
    EXPECT_FLOAT_EQ(o->localPosition.y, 100);
    // The way back starts at 0.6 s and needs the same 0.5 s, so it ends at about 1.1 s. The object
    // must still be active at 1.05 s, or the end of the movement would be cut off.
    trigger->TweenAndActivate(false, true);
    At(1.05f);
    EXPECT_TRUE(o->activeSelf());
    At(1.2f);
    EXPECT_FALSE(o->activeSelf());  // once the longest tween (0.5 s) has run
    EXPECT_FLOAT_EQ(o->localPosition.y, 0);
}

TEST_F(Behaviours, BackKeyRunsAtMostOnceASecond) {
    auto* back = Make("Back")->AddComponent<UIAndroidBackButton>();
    int runs = 0;
    back->backEvent.Add([&] { ++runs; });
    At(0.5f);
    // The key stays down until false is injected, so one long hold covers several runs. At 0.5 s
    // it is still too early for the first.
    engine::Input::InjectBackKey(true);
    // This stops before a third run would be due at about 3 s.
    At(2.4f);
    EXPECT_EQ(runs, 2);  // at 1.0 s (more than 1 s after the stamp 0) and 1 s later
    engine::Input::InjectBackKey(false);
    At(4);
    EXPECT_EQ(runs, 2);
}

TEST_F(Behaviours, AppRatingOpensTheStorePage) {
    std::vector<std::string> opened;
    // These members are static and outlive the test, so all three are kept here and put back;
    // otherwise later tests would call a lambda whose captured vector is gone.
    const auto previous = AppRating::openAddress;
    const std::string previousTemplate = AppRating::addressTemplate, previousId = AppRating::applicationId;
    AppRating::openAddress = [&](const std::string& a) { opened.push_back(a); };
    // The {0} is replaced by the application id.
    AppRating::addressTemplate = "https://store.test/app?id={0}";
    AppRating::applicationId = "com.example.game";
    AppRating::OpenAppRating();
    AppRating::addressTemplate = "";
    AppRating::OpenAppRating();  // no address: nothing opened
    AppRating::openAddress = previous;
    AppRating::addressTemplate = previousTemplate;
    AppRating::applicationId = previousId;
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.test/app?id=com.example.game"}));
}

}  // namespace
