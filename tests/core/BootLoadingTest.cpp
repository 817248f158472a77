// The loading screen: the sign-in wait, the gauge against elapsed time, the load.
#include <gtest/gtest.h>

#include "core/GameLoader.h"
#include "core/UILoadingBar.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/base/Log.h"
#include "engine/time/Random.h"
#include "engine/base/Screen.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "services/GooglePlayServiceManager.h"
#include "services/platform/LocalGameServices.h"
#include "support/EngineTest.h"

namespace {

constexpr uint32_t kSeed = 77;

class Loading : public test::EngineTest {
protected:
    Loading() {
        GameServicesPlatform::SetCurrent(&platform);
        engine::Random::InitState(kSeed);
        cap = engine::Random::Range(0.1f, 0.3f);  // the loading routine's first draw
        engine::Random::InitState(kSeed);
    }
    ~Loading() override { GameServicesPlatform::SetCurrent(nullptr); }

    // A loading screen that goes on to the title, with the services manager when asked.
    void BuildScreen(bool withManager) {
        engine::Object* screen = Make("Loading Screen");
        gauge = Make("Gauge", screen)->AddComponent<engine::UISprite>();
        label = Make("Percent", screen)->AddComponent<engine::UILabel>();
        if (withManager) Make("GooglePlayServiceManager")->AddComponent<GooglePlayServiceManager>();
        bar = screen->AddComponent<UILoadingBar>();
        bar->LoadingSceneName = "Title";
        bar->gaugebar = gauge;
        bar->percent = label;
    }
    void SignInNow() {
        platform.Authenticate(nullptr);
        Step();
        ASSERT_TRUE(platform.IsAuthenticated());
        engine::Random::InitState(kSeed);
    }
    // Steps until the title has replaced the loading screen; the game time it took.
    double SecondsUntilTitle(double limit = 10) {
        const double start = engine.time;
        while (engine.SceneName() != "Title" && engine.time - start < limit) Step();
        return engine.time - start;
    }

    LocalGameServices platform;
    float cap = 0;
    UILoadingBar* bar = nullptr;
    engine::UISprite* gauge = nullptr;
    engine::UILabel* label = nullptr;
    const float dt = 1.0f / 60.0f;
};

TEST_F(Loading, SignedInAlreadyRunsOnFromTheCapToFull) {
    SignInNow();
    BuildScreen(false);
    Step();  // Start: the run-on begins at once
    EXPECT_NEAR(gauge->fillAmount, (cap + dt) / 1.5f, 1e-4f);
    EXPECT_EQ(gauge->type, engine::UISpriteType::Filled);
    StepSeconds(1.5f - cap - 3 * dt);
    EXPECT_LT(gauge->fillAmount, 1.0f);
    StepSeconds(2 * dt);
    EXPECT_FLOAT_EQ(gauge->fillAmount, 1.0f);
    EXPECT_EQ(label->text, "100%");
    const double rest = SecondsUntilTitle();
    EXPECT_LE(rest, 4 * dt + 1e-4);  // the asynchronous load takes a couple of frames
}

TEST_F(Loading, LateSignInHoldsAtTheCapThenSteps) {
    platform.signInDelay = 1.0f;
    BuildScreen(true);
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(gauge->fillAmount, cap);  // crept up to the cap and holds there
    EXPECT_EQ(label->text, UILoadingBar::PercentText(cap));
    StepSeconds(0.5f + 2 * dt);  // signed in: the run-on starts at cap / 1.5, a step back
    EXPECT_TRUE(platform.IsAuthenticated());
    EXPECT_LT(gauge->fillAmount, cap);
    EXPECT_GT(gauge->fillAmount, cap / 1.5f);
    const double total = 1.0 + 2 * dt + SecondsUntilTitle();
    EXPECT_NEAR(total, 1.0 + (1.5 - cap), 6 * dt);
}

TEST_F(Loading, NoAnswerWaitsThreeSecondsThenLoadsAllTheSame) {
    platform.signIn = LocalGameServices::SignIn::Never;
    BuildScreen(true);
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(gauge->fillAmount, cap);
    StepSeconds(2.6f);
    EXPECT_FLOAT_EQ(gauge->fillAmount, cap);
    EXPECT_NE(engine.SceneName(), "Title");
    const double total = 2.9 + SecondsUntilTitle();
    EXPECT_NEAR(total, 3.0 + (1.5 - cap), 6 * dt);
    EXPECT_NE(GooglePlayServiceManager::instance, nullptr);  // kept across the load
}

// The loading screen's cameras stop drawing; the new scene's never do. The
// target here is a scene without a loader, whose cameras nothing switches back on.
TEST_F(Loading, OnlyTheLaunchCamerasAreSwitchedOff) {
    SignInNow();
    BuildScreen(false);
    bar->LoadingSceneName = "Launch";
    auto* keptCamera = Make("Kept Launch Camera")->AddComponent<engine::Camera>();
    // Kept across the load, so the routine lives to see the load done.
    engine.KeepAcrossLoads(keptCamera->object());
    engine.KeepAcrossLoads(bar->object());
    while (engine.SceneName() != "Launch") Step();
    Step(3);
    EXPECT_FALSE(keptCamera->enabled());
    engine::Object* newCamera = engine.Find("Main Camera");
    ASSERT_NE(newCamera, nullptr);
    EXPECT_TRUE(newCamera->GetComponent<engine::Camera>()->enabled());
}

// The start sound waits 5000 samples (about 0.11 s) after the screen starts.
TEST_F(Loading, StartSoundComesFiveThousandSamplesLate) {
    SignInNow();
    BuildScreen(false);
    auto* sound = Make("Loading Sound")->AddComponent<engine::AudioSource>();
    sound->clip = engine::Audio::LoadClip("Loading_Start");
    bar->targetSound = sound;
    engine::Audio::ClearRecorded();
    Step();  // the screen starts
    const double started = engine.time;
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_TRUE(engine::Audio::Recorded().empty());
    StepSeconds(0.1f);
    EXPECT_TRUE(engine::Audio::Recorded().empty());
    StepSeconds(0.05f);
    ASSERT_EQ(engine::Audio::Recorded().size(), 1u);
    EXPECT_EQ(engine::Audio::Recorded()[0].clip, "Loading_Start");
    EXPECT_NEAR(engine::Audio::Recorded()[0].time, started + 5000.0 / 44100.0, 1e-6);
}

TEST_F(Loading, DisplayIsCappedAt1280Wide) {
    struct Case {
        int w, h, expectedW, expectedH;
    };
    const Case cases[] = {{2400, 1080, 1280, 576}, {1080, 2400, 1080, 2400}, {1280, 720, 1280, 720}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        engine::Screen::SetSize(c.w, c.h);
        Make("Bar")->AddComponent<UILoadingBar>();
        Step();
        EXPECT_EQ(engine::Screen::width(), c.expectedW);
        EXPECT_EQ(engine::Screen::height(), c.expectedH);
    }
}

// The game's first scene: the loading screen signs in and hands over to the title.
TEST_F(Loading, LaunchSceneArrivesInTheTitle) {
    engine::LogCapture log;
    ASSERT_TRUE(engine.LoadSceneNow("Launch"));
    EXPECT_NE(GooglePlayServiceManager::instance, nullptr);
    const double seconds = SecondsUntilTitle();
    EXPECT_EQ(engine.SceneName(), "Title");
    EXPECT_LT(seconds, 1.5);
    EXPECT_TRUE(platform.IsAuthenticated());
    EXPECT_NE(GameLoader::instance, nullptr);
    EXPECT_NE(GooglePlayServiceManager::instance, nullptr);  // it stays for the whole run
    ASSERT_FALSE(engine::Audio::Recorded().empty());
    EXPECT_EQ(engine::Audio::Recorded()[0].clip, "Loading_Start");
    EXPECT_EQ(engine::Audio::Recorded()[0].source, "Loading Sound");
    for (const std::string& line : log.Lines()) ADD_FAILURE() << line;
}

TEST(LoadingPercent, WholePercentFollowedBySign) {
    EXPECT_EQ(UILoadingBar::PercentText(0.2345f), "23%");
    EXPECT_EQ(UILoadingBar::PercentText(0.0f), "0%");
    EXPECT_EQ(UILoadingBar::PercentText(1.0f), "100%");
}

}  // namespace
