/*
 * Checks sign-in and achievement reports against a local platform that records what it receives. A
 * manager asks for sign-in when it starts, and the answer arrives through a queue in a later
 * frame; until then reports are dropped. Tests therefore create the manager, step the engine past
 * the answer and then read the recorded requests and reports. The manager is reached through a
 * static instance, so the tests also cover having none and having two. The step counts come from a
 * static function that needs no sign-in, though two of them depend on the save.
 */
#include <gtest/gtest.h>

#include "core/GameSaveData.h"
#include "core/UILoadingPopup.h"
#include "services/GooglePlayServiceManager.h"
#include "services/platform/LocalGameServices.h"
#include "support/EngineTest.h"

namespace {

class GameServices : public test::EngineTest {
protected:
    // The member platform is already constructed when this body runs, although it is declared
    // further down.
    GameServices() { GameServicesPlatform::SetCurrent(&platform); }
    // This body runs before platform is destroyed, so the static pointer is not left on a dead
    // object for the next test.
    ~GameServices() override { GameServicesPlatform::SetCurrent(nullptr); }

    // The instance is set as soon as the component is added, but sign-in waits for the first Step.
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
    // A second call after a successful sign-in must not ask the platform again.
    m->Initialize();
    EXPECT_EQ(platform.authenticationRequests, 1);
}

TEST_F(GameServices, ReportsBeforeTheAnswerAreDropped) {
    platform.signInDelay = 0.5f;
    MakeManager();
    Step();
    // Sent while the answer is still 0.5 s away. The report is not kept for later: the list is
    // still empty after sign-in has finished.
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
    // One frame to ask and one to receive the answer.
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
    // Hidden first, so that finding it active below proves the popup switched it on.
    label->SetActive(false);
    popup->uiLabel = label;
    GooglePlayServiceManager* m = MakeManager();
    // The third frame goes past the failed answer, so a retry would show in the request count.
    Step(3);
    EXPECT_FALSE(m->Initialized);
    EXPECT_TRUE(label->activeSelf());
    EXPECT_FALSE(popup->shownText.empty());
    EXPECT_EQ(platform.authenticationRequests, 1);  // no retry
}

TEST_F(GameServices, IncrementBookkeeping) {
    GooglePlayServiceManager* m = MakeManager();
    // Both are output parameters; -1 is a value the call should not produce, so an untouched one
    // is noticed.
    int before = -1, after = -1;
    // The first amount for an achievement is returned as both values; before is 30 here, not 0.
    m->OnIncreament(AchievementType::Eat_50, 30, before, after);
    EXPECT_EQ(before, 30);
    EXPECT_EQ(after, 30);
    // The amounts add up: 30 + 80 = 110, which is cut to 100.
    m->OnIncreament(AchievementType::Eat_50, 80, before, after);
    EXPECT_EQ(before, 30);
    EXPECT_EQ(after, 100);  // capped
}

TEST_F(GameServices, AnOldManagerNeverClearsTheNewInstance) {
    GooglePlayServiceManager* first = MakeManager();
    GooglePlayServiceManager* second = MakeManager();
    EXPECT_EQ(GooglePlayServiceManager::instance, second);
    // The old manager may clear the static instance only if it still points to itself. Without
    // that check this would leave the game with no instance while the second manager is alive.
    engine.Destroy(first->object());
    Step();
    EXPECT_EQ(GooglePlayServiceManager::instance, second);
}

TEST_F(GameServices, StepCountsAndTheTwoThatReadTheSave) {
    using A = AchievementType;
    EXPECT_EQ(GooglePlayServiceManager::GetAchievementStepCount(A::Favor_48), 2);  // no save
    EXPECT_EQ(GooglePlayServiceManager::GetAchievementStepCount(A::Recipe_73), 1);
    auto* save = Make("LocalDataManager")->AddComponent<GameSaveData>();
    save->Initialize();
    // At 72 recipes the step jumps from 1 to 30: 71 steps of 1 and one of 30 make 101, enough to
    // pass 100. Removing one recipe brings the 1 back.
    for (int i = 0; i < 72; ++i) save->UserData.listUnlockRecipe.push_back(300000 + i);
    EXPECT_EQ(GooglePlayServiceManager::GetAchievementStepCount(A::Recipe_73), 30);
    save->UserData.listUnlockRecipe.pop_back();
    EXPECT_EQ(GooglePlayServiceManager::GetAchievementStepCount(A::Recipe_73), 1);
    EXPECT_EQ(GooglePlayServiceManager::GetAchievementStepCount(A::Favor_48), 2);
    // Sixteen entries give 48, so three are counted per entry. The same character is repeated
    // throughout, so duplicates are not filtered out.
    for (int c = 0; c < 16; ++c) save->NpcInfoData.listNpcInfo.push_back({CharacterType::Coco, true, true, true, true, 0});
    EXPECT_EQ(GooglePlayServiceManager::GetAchievementStepCount(A::Favor_48), 10);  // 48 found

    struct Case {
        A type;
        int steps;
    };
    // The steps are chosen so that the required number of events reaches 100: 10 x 10, 50 x 2, 20
    // x 5. Three events need 34, as 3 x 33 = 99 would fall one short. The value 0 falls back to a
    // step of 1.
    const Case cases[] = {{A::Guest_10, 10}, {A::Favor_10, 10}, {A::RubyStore_10, 10}, {A::CocoStore_10, 10},
                          {A::AlainStore_10, 10}, {A::Guest_50, 2}, {A::Eat_50, 2}, {A::Cook_50, 2},
                          {A::Recipe_20, 5}, {A::EdwardStore_3, 34}, {A::GameEnding, 100}, {A::Potato_100, 1},
                          {A::Fruits_100, 1}, {static_cast<A>(0), 1}};
    for (const Case& c : cases) EXPECT_EQ(GooglePlayServiceManager::GetAchievementStepCount(c.type), c.steps);
}

}  // namespace
