// The cafe's story scripts in their real scenes: the hall's staging by save
// state and its report of a finished service, the serving scene's reply and
// reward tiers, the cooking lesson's restock and the dining tutorial's meal.
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/TableData.h"
#include "engine/ui/UILabel.h"
#include "screens/UICafe.h"
#include "story/UICharacter.h"
#include "story/SceneScriptTestSupport.h"
#include "story/scripts/StoryTrigger_CafeKitchenCooking.h"
#include "story/scripts/StoryTrigger_CafeRoom.h"
#include "story/scripts/StoryTrigger_CafeRoomEat.h"
#include "story/scripts/StoryTrigger_CafeRoomServing.h"

namespace story_test {
namespace {

using C = CharacterType;

class CafeScripts : public SceneScriptTest {
protected:
    ~CafeScripts() override {
        UICafe::curCharacterType = C::None;
        UICafe::bInvitedCustomer = false;
        UICafe::lastRewardGrade = ServiceGrade::Bad;
        StoryTrigger_CafeRoomServing::s_bServiceEnded = false;
    }

    // The first story line that comes on show within `seconds`, 0 for none.
    int FirstDialogue(float seconds) {
        const float until = engine::Time::timeSinceLevelLoad() + seconds;
        while (engine::Time::timeSinceLevelLoad() < until) {
            if (UIStory::instance && UIStory::instance->currentStoryID != 0) return UIStory::instance->currentStoryID;
            Step();
        }
        return 0;
    }
    static std::string EventValue(int quest) {
        const QuestInfo* q = GameSaveData::instance->GetPlayingQuest(quest);
        return q ? q->EventValue : "-";
    }
    static std::string Progress(int quest) {
        const QuestInfo* q = GameSaveData::instance->GetPlayingQuest(quest);
        return q ? q->ProgressValue : "-";
    }
    static bool Near(engine::Vec3 a, engine::Vec3 b, float d) { return std::abs(a.x - b.x) < d && std::abs(a.y - b.y) < d; }
    static std::string TalkText() {
        engine::Object* box = UIStory::instance ? UIStory::instance->talkBoard.get() : nullptr;
        engine::Object* label = box ? box->Find("label") : nullptr;
        return label ? label->GetComponent<engine::UILabel>()->text : "";
    }
    bool StepUntil(bool (*done)(), float seconds) {
        const float until = engine::Time::timeSinceLevelLoad() + seconds;
        while (!done()) {
            if (engine::Time::timeSinceLevelLoad() > until) return false;
            Step();
        }
        return true;
    }
    // Boots a first scene so that the run's game manager and save exist.
    void BootRun() { Play("ForestCafe"); }
};

TEST_F(CafeScripts, HallStagesBySaveState) {
    struct Case {
        const char* what;
        SaveState state;
        int dialogue;            // first line on show within 4.5 s, 0 none
        bool jose;               // Jose shown
        const char* joseAt;      // anchor Jose stands at ("" not checked)
        int quest;               // a quest whose event value is then checked
        const char* eventValue;
        bool jean;               // the table guests shown
    };
    const Case cases[] = {
        {"new game", {}, 0, true, "", 0, "", false},
        {"quest 1, first visit", {{{1}}}, 100501, true, "Pos_01", 1, "@CafeRoom", false},
        {"quest 1, before the kitchen", {{{1, "", "@CafeRoom"}}}, 0, true, "Pos_01", 1, "@CafeRoom", false},
        {"quest 1, back from the kitchen", {{{1, "", "@CafeRoom@CafeKitchen"}}}, 100701, true, "", 1,
         "@CafeRoom@CafeKitchen@KitchenReturn", false},
        {"quest 1, after the meal", {{{1, "", "@CafeRoom@CafeKitchen@KitchenReturn@CafeRoomEat"}}}, 100901, true, "",
         1, "@CafeRoom@CafeKitchen@KitchenReturn@CafeRoomEat@CafeQuest", false},
        {"quest 11 cleared", {{}, {11}}, 0, true, "Pos_08", 0, "", false},
        {"quest 40 running, 42 cleared", {{{40}}, {42}}, 105910, true, "Pos_11", 0, "", false},
        {"quest 46 running", {{{46}}}, 106530, true, "", 0, "", false},
        {"quest 51 cleared, 52 not", {{}, {51}}, 0, false, "", 0, "", false},
        {"quest 57 running", {{{57}}}, 107670, true, "", 57, "@RecipeBook", false},
        {"quest 57 seen", {{{57, "", "@RecipeBook"}}}, 0, true, "", 57, "@RecipeBook", false},
        {"quest 47 cleared", {{}, {47}}, 109301, true, "Pos_21", 0, "", true},
        {"quest 69 begun", {{{69}}, {47}}, 0, true, "", 0, "", false},
        {"quest 89 cleared, 91 not", {{}, {89}}, 111601, true, "", 0, "", false},
        {"quest 149 running", {{{149}}}, 0, false, "", 0, "", false},
        {"festival day", {{{150}}, {}, {SpecialEventType::Quest150_CrossRoad}}, 0, false, "", 0, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(Play("CafeRoom", c.state), nullptr);
        EXPECT_EQ(Shown(C::Jose), c.jose);
        if (*c.joseAt) EXPECT_TRUE(Near(Where(C::Jose), Anchor(c.joseAt), 0.9f));
        EXPECT_EQ(Shown(C::Jean), c.jean);
        EXPECT_EQ(Shown(C::Micheal), c.jean);
        if (c.quest) EXPECT_EQ(EventValue(c.quest), c.eventValue);
        EXPECT_EQ(FirstDialogue(4.5f), c.dialogue);
    }
}

// Quest 12 starts 1.5 s into the hall; a start refused for want of room
// opens no popup, and the screen does not stay locked waiting for one.
TEST_F(CafeScripts, HallQuest12StartsOrUnlocksWhenRefused) {
    Play("CafeRoom", {{}, {11}});
    EXPECT_TRUE(UIStory::instance->IsUILock());
    StepSeconds(1.7f);
    EXPECT_EQ(Progress(12), "");
    EXPECT_TRUE(UIStory::instance->IsUILock());  // until the popup closes

    Play("CafeRoom", {{{20}, {21}, {22}}, {11}});
    EXPECT_TRUE(UIStory::instance->IsUILock());
    StepSeconds(1.7f);
    EXPECT_EQ(Progress(12), "-");
    EXPECT_FALSE(UIStory::instance->IsUILock());
}

// Back in the hall from the serving scene: a service ended in this run is
// reported once; a continued game coming in "from" the serving scene reports none.
TEST_F(CafeScripts, HallReportsOnlyAServiceThatEndedInThisRun) {
    BootRun();
    const SaveState serving{{{12}, {95}}};
    auto back = [&](bool ended, bool invited) {
        UICafe::curCharacterType = C::Coco;
        UICafe::bInvitedCustomer = invited;
        StoryTrigger_CafeRoomServing::s_bServiceEnded = ended;
        KM_GameManager::instance->prevSceneType = SceneType::CafeRoomServing;
        Play("CafeRoom", serving);
    };
    back(false, true);  // a continued game
    EXPECT_EQ(Progress(12), "");
    EXPECT_EQ(Progress(95), "");
    EXPECT_TRUE(UICafe::bInvitedCustomer);

    back(true, false);
    EXPECT_EQ(Progress(12), "1");
    EXPECT_EQ(Progress(95), "");
    EXPECT_FALSE(StoryTrigger_CafeRoomServing::s_bServiceEnded);

    back(true, true);
    EXPECT_EQ(Progress(12), "1");
    EXPECT_EQ(Progress(95), "1");
    EXPECT_FALSE(UICafe::bInvitedCustomer);

    // From elsewhere: nothing, even with a service pending.
    StoryTrigger_CafeRoomServing::s_bServiceEnded = true;
    KM_GameManager::instance->prevSceneType = SceneType::ForestCafe;
    Play("CafeRoom", serving);
    EXPECT_EQ(Progress(12), "");
    EXPECT_TRUE(StoryTrigger_CafeRoomServing::s_bServiceEnded);
}

TEST_F(CafeScripts, ServingReplyEnergyRewardAndReturnByRatio) {
    BootRun();
    GameSaveData::instance->SetUnlockNpcInfo(C::Coco);  // no card popup
    const NPCCafeChatRow* row = TableData::instance->GetNpcCafeChatFromCharacterType(C::Coco);
    ASSERT_NE(row, nullptr);
    struct Case {
        float ratio;
        int reply;
        int energy;
        bool silver;  // the reward props hold coins (from 0.3 on)
        float delay;  // 4 s with the reward props called for, else 1 s
        ServiceGrade grade;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {0, row->Nothing, 0, false, 1, ServiceGrade::Bad},       {0.29f, row->Bad, 10, false, 4, ServiceGrade::Bad},
        {0.3f, row->Normal, 15, true, 4, ServiceGrade::Normal},  {0.7f, row->Good, 20, true, 4, ServiceGrade::Good},
        {0.9f, row->Best, 50, true, 4, ServiceGrade::Excellent}, {nan, row->Nothing, 0, false, 1, ServiceGrade::Bad},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        UICafe::curCharacterType = C::Coco;
        UICafe::lastRewardGrade = ServiceGrade::Excellent;
        StoryTrigger_CafeRoomServing::s_bServiceEnded = false;
        auto* script = dynamic_cast<StoryTrigger_CafeRoomServing*>(Play("CafeRoomServing"));
        ASSERT_NE(script, nullptr);
        StepSeconds(2);
        const int energy = GameSaveData::instance->GetForestEnergy();
        const int silver = GameSaveData::instance->GetSilverCount();
        script->OnServingEnd(c.ratio);
        ASSERT_TRUE(StepUntil([] { return UIStory::instance->IsTalking(); }, 3));
        StepSeconds(1);
        EXPECT_EQ(TalkText(), "[000000]" + TableData::GetText(c.reply));
        EXPECT_FALSE(StoryTrigger_CafeRoomServing::s_bServiceEnded);
        UIStory::instance->OnTouchTalkBox();
        ASSERT_TRUE(StepUntil([] { return StoryTrigger_CafeRoomServing::s_bServiceEnded; }, 3));
        const float closed = engine::Time::timeSinceLevelLoad();
        EXPECT_EQ(GameSaveData::instance->GetSilverCount() > silver, c.silver);
        EXPECT_EQ(UICafe::lastRewardGrade, c.grade);
        while (!GameLoader::instance->IsChangingScene() && engine::Time::timeSinceLevelLoad() < closed + 6) Step();
        EXPECT_NEAR(engine::Time::timeSinceLevelLoad() - closed, c.delay, 0.6f);
        EXPECT_EQ(GameSaveData::instance->GetForestEnergy() - energy, c.energy);
        EXPECT_TRUE(StoryTrigger_CafeRoomServing::s_bServiceEnded);
    }
}

// A guest with neither cafe lines nor a card still ends the service: no
// reply, no reward, and the way back to the hall.
TEST_F(CafeScripts, ServingEndsForAGuestWithoutRows) {
    BootRun();
    ASSERT_EQ(TableData::instance->GetNpcCafeChatFromCharacterType(C::Vezez), nullptr);
    UICafe::curCharacterType = C::Vezez;
    GameSaveData::instance->SetUnlockNpcInfo(C::Vezez);
    auto* script = dynamic_cast<StoryTrigger_CafeRoomServing*>(Play("CafeRoomServing"));
    ASSERT_NE(script, nullptr);
    StepSeconds(2);
    script->OnServingEnd(0.5f);
    EXPECT_TRUE(StoryTrigger_CafeRoomServing::s_bServiceEnded);
    StepSeconds(1.2f);
    EXPECT_TRUE(GameLoader::instance->IsChangingScene());
    EXPECT_FALSE(UIStory::instance->IsTalking());
    EXPECT_EQ(UICafe::lastRewardGrade, ServiceGrade::Normal);
}

// The lesson tops beans and carrots up to 20 at its start, and after each
// dish gives 3 more of one that ran below 3.
TEST_F(CafeScripts, CookingLessonRestock) {
    BootRun();
    const int bean = static_cast<int>(IngredientItemId::Bean);
    const int carrot = static_cast<int>(IngredientItemId::Carrot);
    auto own = [](int item, int count) {
        GameSaveData* save = GameSaveData::instance;
        save->RemoveItem(item, save->GetItemCount(item));
        save->AddItem(item, count);
    };
    struct Start {
        int owned, after;
    };
    for (const Start& c : {Start{25, 25}, Start{20, 20}, Start{3, 20}, Start{0, 20}}) {
        SCOPED_TRACE(c.owned);
        Play("ForestCafe");
        own(bean, c.owned);
        own(carrot, c.owned);
        Play("CafeCooking", {{{6}}});
        EXPECT_EQ(GameSaveData::instance->GetItemCount(bean), c.after);
        EXPECT_EQ(GameSaveData::instance->GetItemCount(carrot), c.after);
        EXPECT_EQ(EventValue(6), "@CafeCooking");
    }
    // A second visit of the lesson gives nothing.
    own(bean, 4);
    Play("CafeCooking", {{{6, "", "@CafeCooking"}}});
    EXPECT_EQ(GameSaveData::instance->GetItemCount(bean), 4);

    struct AfterDish {
        SaveState state;
        int beans, carrots, beansAfter, carrotsAfter;
    };
    const AfterDish dishes[] = {
        {{{{6, "", "@CafeCooking"}}}, 2, 3, 5, 3},
        {{{{6, "", "@CafeCooking"}}}, 0, 1, 3, 4},
        {{}, 2, 2, 2, 2},  // outside the lesson
    };
    for (const AfterDish& d : dishes) {
        SCOPED_TRACE(testing::Message() << d.beans << " " << d.carrots);
        StoryTrigger_Base* script = Play("CafeCooking", d.state);
        ASSERT_NE(script, nullptr);
        own(bean, d.beans);
        own(carrot, d.carrots);
        script->OnCookingFood(200101);
        EXPECT_EQ(GameSaveData::instance->GetItemCount(bean), d.beansAfter);
        EXPECT_EQ(GameSaveData::instance->GetItemCount(carrot), d.carrotsAfter);
    }
}

TEST_F(CafeScripts, DiningTutorialEndsOnTheFourthDish) {
    BootRun();
    auto* script = dynamic_cast<StoryTrigger_CafeRoomEat*>(Play("CafeRoomEat", {{{1, "", "@CafeRoom@CafeKitchen"}}}));
    ASSERT_NE(script, nullptr);
    EXPECT_TRUE(script->isTutorial);
    EXPECT_EQ(GameSaveData::instance->GetItemCount(200602), 2);
    EXPECT_EQ(GameSaveData::instance->GetItemCount(201402), 2);
    EXPECT_EQ(PlayDialogues(4), (std::vector<int>{100801, 100802}));
    for (int dish = 1; dish <= 3; ++dish) script->OnSelectFood();
    EXPECT_TRUE(PlayDialogues(3).empty());
    script->OnSelectFood();
    EXPECT_EQ(PlayDialogues(4), std::vector<int>{100804});
    script->OnSelectFood();
    EXPECT_TRUE(PlayDialogues(3).empty());

    // A later visit neither gives dishes nor counts the meal.
    script = dynamic_cast<StoryTrigger_CafeRoomEat*>(Play("CafeRoomEat", {{{1, "", "@CafeRoomEat"}}}));
    ASSERT_NE(script, nullptr);
    EXPECT_FALSE(script->isTutorial);
    for (int dish = 1; dish <= 4; ++dish) script->OnSelectFood();
    EXPECT_EQ(script->tutorialEatCount, 0);
    EXPECT_TRUE(PlayDialogues(3).empty());
}

// Waiting for a guest: the staff walk to their places and Jose speaks; while
// the heroes have swapped places (quest 120) he wonders at them.
TEST_F(CafeScripts, HallWaitSendsTheStaffToTheirPlaces) {
    for (const auto& [state, text] : {std::pair{SaveState{}, 600003}, std::pair{SaveState{{{120}}}, 600006}}) {
        SCOPED_TRACE(text);
        auto* hall = dynamic_cast<StoryTrigger_CafeRoom*>(Play("CafeRoom", state));
        ASSERT_NE(hall, nullptr);
        StepSeconds(1);
        hall->OnWaitCustomer();
        StepSeconds(0.6f);
        std::string said;
        for (const ActorUIElement& e : UICharacter::instance->listElement)
            if (e.actor && e.actor->characterType == C::Jose && e.uiLabel) said = e.uiLabel->text;
        EXPECT_EQ(said, TableData::GetText(text));
        StepSeconds(6);
        EXPECT_TRUE(Near(Where(C::Voza), Anchor("Wait_01"), 0.9f));
        EXPECT_TRUE(Near(Where(C::Vezez), Anchor("Wait_02"), 0.9f));
        EXPECT_TRUE(Near(Where(C::Jose), Anchor("Wait_03"), 0.9f));
    }
}

// The kitchen stages each quest's first visit by its own marker.
TEST_F(CafeScripts, KitchenStagesQuest1AndQuest6InTurn) {
    Play("CafeKitchen", {{{1, "", "@CafeRoom"}}});
    EXPECT_EQ(EventValue(1), "@CafeRoom@CafeKitchen");
    EXPECT_TRUE(Near(Where(C::Jose), Anchor("Pos_01"), 0.9f));
    EXPECT_EQ(FirstDialogue(1), 100601);
    Play("CafeKitchen", {{{6}}});
    EXPECT_EQ(EventValue(6), "@CafeKitchen");
    EXPECT_EQ(FirstDialogue(1.5f), 102101);
    Play("CafeKitchen", {{{6, "", "@CafeKitchen"}}, {51}});
    EXPECT_FALSE(Shown(C::Jose));
    EXPECT_EQ(FirstDialogue(1.5f), 0);
}

}  // namespace
}  // namespace story_test
