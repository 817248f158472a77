// The event-scene picture pages in the scenes that hold them: opening, the
// steps' cross-fades, the tap debounce and each page's close.
#include <string>
#include <vector>

#include "engine/ui/UIButton.h"
#include "engine/ui/UIWidget.h"
#include "story/SceneScriptTestSupport.h"
#include "story/StoryTestSupport.h"
#include "story/UIEventScene.h"
#include "world/InputReceiver.h"

namespace story_test {
namespace {

// Drives the picture pages of UIEventScene inside their content scenes and checks what a tap
// changes: the page's step counter, which parts are shown, the codes sent and whether the input
// router is on. Open plays a scene and adds a fresh recorder, then a test calls the page's show
// and touch handlers directly; the last test goes through the button's onClick instead. Tap times
// are scene times, because the pages ignore a tap that comes too soon after the scene's load or
// after the last counted tap.
class EventPages : public SceneScriptTest {
protected:
    // Boots `scene` and puts a recording script in place of its own.
    UIEventScene* Open(const std::string& scene) {
        // The scene is played first, so the recorder is added to the scene that is now running.
        // Each Open makes a new recorder, and its codes therefore hold what this scene sent and
        // nothing from the case before.
        Play(scene);
        recorder = Make("Recorder")->AddComponent<RecordingScript>();
        return UIEventScene::instance;
    }
    // Gives null both when no event scene exists and when the path is not found. Shown then reads
    // false and Alpha reads -1, so a check for alpha 1 fails on a missing part instead of
    // crashing.
    static engine::Object* Part(const std::string& path) {
        return UIEventScene::instance ? UIEventScene::instance->object()->Find(path) : nullptr;
    }
    static bool Shown(const std::string& path) {
        engine::Object* o = Part(path);
        return o && o->activeInHierarchy();
    }
    static float Alpha(const std::string& path) {
        engine::Object* o = Part(path);
        return o ? o->GetComponent<engine::UIWidget>()->alpha() : -1;
    }
    static bool RouterOn() { return InputReceiver::instance && InputReceiver::instance->enabled(); }

    RecordingScript* recorder = nullptr;
};

using Touch = void (UIEventScene::*)();

TEST_F(EventPages, EachPageStepsThroughAndCloses) {
    struct Case {
        const char* scene;
        const char* page;
        int steps;
        Touch open, touch;
        // Returns the address of the page's own step member, so one loop can read introStep,
        // franky_introStep and the others. The lambdas capture nothing, which is what lets them
        // convert to this plain function pointer.
        int* (*counter)(UIEventScene&);
        float openAt;                    // seconds until the page is fully shown
        std::vector<std::string> codes;  // sent at the close
        bool changesScene;
    };
    const Case cases[] = {
        {"Title_Start", "Intro", 8, &UIEventScene::OnShowIntro, &UIEventScene::OnTouchIntro,
         [](UIEventScene& e) { return &e.introStep; }, 0, {"TouchIntro"}, false},
        {"ForestRaccoon", "Franky", 8, &UIEventScene::OnShowFranky, &UIEventScene::OnTouchFranky,
         [](UIEventScene& e) { return &e.franky_introStep; }, 3.5f, {"EndEventUI_132"}, false},
        {"GardenEnding", "Ending", 5, &UIEventScene::OnShowEnding, &UIEventScene::OnTouchEnding,
         [](UIEventScene& e) { return &e.Ending_introStep; }, 0, {"OnEndNarration"}, false},
        // Last: its close leaves for the forest.
        {"MansionHall", "Daisy", 6, &UIEventScene::OnShowDaisy, &UIEventScene::OnTouchDaisy,
         [](UIEventScene& e) { return &e.daisy_introStep; }, 3.5f, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        UIEventScene* pages = Open(c.scene);
        ASSERT_NE(pages, nullptr);
        const std::string page = c.page;
        const float start = Now();
        (pages->*c.open)();
        EXPECT_FALSE(RouterOn()) << "the world takes no taps under a page";
        StepTo(start + c.openAt + 0.1f);
        EXPECT_TRUE(Shown(page));
        EXPECT_EQ(Alpha(page), 1.0f);
        EXPECT_TRUE(Shown(page + "/Step01"));

        // Pages with openAt 0 get here about 0.1 s after opening and can test the early tap. Those
        // with 3.5 have already waited past 2 s, so the block is skipped for them.
        if (Now() < 2.0f) {
            (pages->*c.touch)();  // within 2 s of the scene's load
            EXPECT_EQ(*c.counter(*pages), 1);
        }

        // t is the time of the next tap that should count. For the five steps of Ending, starting
        // at 2.0, the counted taps fall at 2.0, 4.05, 6.1 and 8.15, and t ends at 10.2 for the
        // closing tap. The ignored tap at t + 1 must not restart the wait: the next counted one
        // comes only 1.05 s after it.
        float t = std::max(2.0f, Now());
        for (int step = 1; step < c.steps; ++step) {
            StepTo(t);
            (pages->*c.touch)();
            EXPECT_EQ(*c.counter(*pages), step + 1);
            StepTo(t + 1.0f);
            (pages->*c.touch)();  // a second after the last: ignored
            EXPECT_EQ(*c.counter(*pages), step + 1);
            t += 2.05f;  // a tap counts 2 s after the last one
        }
        // By now 2.05 s have passed since the last counted tap, enough for the last picture to be
        // fully faded in. The path below puts one digit after "Step0", so it fits pages of up to
        // nine steps.
        StepTo(t);
        const std::string last = page + "/Step0" + std::to_string(c.steps);
        EXPECT_TRUE(Shown(last));
        EXPECT_EQ(Alpha(last), 1.0f);
        EXPECT_FALSE(Shown(page + "/Step01"));

        (pages->*c.touch)();
        // No frame is stepped between the closing tap and these checks, so the router must be back
        // on and the code sent within the touch call itself.
        EXPECT_TRUE(RouterOn());
        EXPECT_EQ(recorder->codes, c.codes);
        // The checks further down need the page's scene to stay loaded, so a page that leaves its
        // scene ends here.
        if (c.changesScene) {
            EXPECT_TRUE(GameLoader::instance->IsChangingScene());
            continue;
        }
        StepTo(t + 3.5f);
        EXPECT_FALSE(Shown(page));
        // 4.9 s after the closing tap is still inside the lock. An unchanged code list shows that
        // the close is not reported twice.
        StepTo(t + 4.9f);
        (pages->*c.touch)();  // closed: taps are locked out for 5 s
        EXPECT_EQ(recorder->codes, c.codes);
    }
}

TEST_F(EventPages, FrankysSixthPictureStaysUnderTheNextOnes) {
    UIEventScene* pages = Open("ForestRaccoon");
    pages->OnShowFranky();
    // Five taps at 2, 4, 6, 8 and 10 s take the page from step 1 to step 6. The fade-in checked
    // next is therefore counted from 10 s: still hidden at 10.9, complete by 13.
    for (int tap = 1; tap <= 5; ++tap) {
        StepTo(2.0f * tap);
        pages->OnTouchFranky();
    }
    // 5 -> 6: the sixth picture comes in after 1 s over 2 s.
    StepTo(10.9f);
    EXPECT_FALSE(Shown("Franky/Step06"));
    StepTo(13.1f);
    EXPECT_EQ(Alpha("Franky/Step06"), 1.0f);
    pages->OnTouchFranky();  // 6 -> 7: only its words go
    StepTo(15.1f);
    EXPECT_TRUE(Shown("Franky/Step06"));
    EXPECT_FALSE(Shown("Franky/Step06/label"));
    EXPECT_FALSE(Shown("Franky/Step06/touch"));
    EXPECT_TRUE(Shown("Franky/Step07"));
    pages->OnTouchFranky();  // 7 -> 8
    StepTo(17.1f);
    EXPECT_TRUE(Shown("Franky/Step06"));
    EXPECT_TRUE(Shown("Franky/Step08"));
}

TEST_F(EventPages, TheFestivalPictureTakesOneTapAndGoesToTheCafe) {
    UIEventScene* pages = Open("ForestMeeting_02");
    pages->OnShowFestival();
    EXPECT_FALSE(RouterOn());
    // No tap has come before, so the wait runs from the start of the scene: 4.9 s is refused and
    // 5.0 s is accepted.
    StepTo(4.9f);
    pages->OnTouchFestival();  // a tap counts 5 s after the last
    EXPECT_TRUE(recorder->codes.empty());
    StepTo(5.0f);
    pages->OnTouchFestival();
    EXPECT_EQ(recorder->codes, std::vector<std::string>{"TouchIntro"});
    EXPECT_TRUE(RouterOn());
    EXPECT_TRUE(GameLoader::instance->IsChangingScene());
    StepTo(8.0f);
    EXPECT_EQ(engine.SceneName(), "CafeRoom");
}

TEST_F(EventPages, TheTapOfAPageIsBoundInItsScene) {
    UIEventScene* pages = Open("Title_Start");
    // Past the 2 s in which taps are ignored after the load, so the single click below counts and
    // moves introStep from 1 to 2.
    StepTo(2.1f);
    engine::Object* intro = Part("Intro");
    ASSERT_NE(intro, nullptr);
    ASSERT_TRUE(intro->activeInHierarchy()) << "the opening's script opens the intro";
    intro->GetComponent<engine::UIButton>()->onClick.Invoke();
    EXPECT_EQ(pages->introStep, 2);
}

}  // namespace
}  // namespace story_test
