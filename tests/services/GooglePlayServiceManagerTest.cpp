#include <gtest/gtest.h>

#include "core/UILoadingPopup.h"
#include "services/GooglePlayServiceManager.h"
#include "services/platform/LocalGameServices.h"
#include "support/EngineTest.h"

namespace {

class GameServices : public test::EngineTest {
protected:
    GameServices() { GameServicesPlatform::SetCurrent(&platform); }
    ~GameServices() override { GameServicesPlatform::SetCurrent(nullptr); }

    GooglePlayServiceManager* MakeManager() {
        auto* m = Make("GooglePlayServiceManager")->AddComponent<GooglePlayServiceManager>();
        return m;
    }

    LocalGameServices platform;
};

TEST_F(GameServices, SignsInOnceAtStartThroughTheMainThread) {
    GooglePlayServiceManager* m = MakeManager();
    EXPECT_EQ(GooglePlayServiceManager::instance, m);
    EXPECT_EQ(platform.authenticationRequests, 0);
    Step();  // Start asks; the answer comes through the queue, never inside the call
    EXPECT_EQ(platform.activations, 1);
    EXPECT_EQ(platform.authenticationRequests, 1);
    EXPECT_FALSE(m->Initialized);
    Step();
    EXPECT_TRUE(m->Initialized);
    m->Initialize();
    EXPECT_EQ(platform.authenticationRequests, 1);
}

TEST_F(GameServices, ReportsBeforeTheAnswerAreDropped) {
    platform.signInDelay = 0.5f;
    MakeManager();
    Step();
    GooglePlayServiceManager::IncreamentAchievement(AchievementType::Guest_10, 1);
    StepSeconds(0.6f);
    EXPECT_TRUE(platform.reports.empty());
    GooglePlayServiceManager::IncreamentAchievement(AchievementType::Potato_100, 3);
    GooglePlayServiceManager::UnlockAchievement(AchievementType::GameEnding, 100);
    ASSERT_EQ(platform.reports.size(), 2u);
    EXPECT_TRUE(platform.reports[0].increment);
    EXPECT_EQ(platform.reports[0].steps, 3);  // one increment of 3
    EXPECT_EQ(platform.reports[0].id, "achievement.potato_100");
    EXPECT_DOUBLE_EQ(platform.reports[1].progress, 100);
}

TEST_F(GameServices, NoManagerOrOutOfRangeValue) {
    GooglePlayServiceManager::IncreamentAchievement(AchievementType::Guest_10, 1);
    EXPECT_TRUE(platform.reports.empty());
    MakeManager();
    Step(2);
    GooglePlayServiceManager::IncreamentAchievement(static_cast<AchievementType>(99), 1);
    ASSERT_EQ(platform.reports.size(), 1u);
    EXPECT_EQ(platform.reports[0].id, "");  // passed on with the empty identifier
}

TEST_F(GameServices, FailedSignInShowsTheLoadingMessage) {
    platform.signIn = LocalGameServices::SignIn::Fail;
    engine::Object* popupObj = Make("Popup");
    auto* popup = popupObj->AddComponent<UILoadingPopup>();
    engine::Object* label = Make("Label", popupObj);
    label->SetActive(false);
    popup->uiLabel = label;
    GooglePlayServiceManager* m = MakeManager();
    Step(3);
    EXPECT_FALSE(m->Initialized);
    EXPECT_TRUE(label->activeSelf());
    EXPECT_FALSE(popup->shownText.empty());
    EXPECT_EQ(platform.authenticationRequests, 1);  // no retry
}

TEST_F(GameServices, IncrementBookkeeping) {
    GooglePlayServiceManager* m = MakeManager();
    int before = -1, after = -1;
    m->OnIncreament(AchievementType::Eat_50, 30, before, after);
    EXPECT_EQ(before, 30);
    EXPECT_EQ(after, 30);
    m->OnIncreament(AchievementType::Eat_50, 80, before, after);
    EXPECT_EQ(before, 30);
    EXPECT_EQ(after, 100);  // capped
}

TEST_F(GameServices, AnOldManagerNeverClearsTheNewInstance) {
    GooglePlayServiceManager* first = MakeManager();
    GooglePlayServiceManager* second = MakeManager();
    EXPECT_EQ(GooglePlayServiceManager::instance, second);
    engine.Destroy(first->object());
    Step();
    EXPECT_EQ(GooglePlayServiceManager::instance, second);
}

}  // namespace
