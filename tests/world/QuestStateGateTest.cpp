// The start gates (shown or hidden by the save at scene start) and the two
// quest writers (trigger counts and event-value markers).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameSaveData.h"
#include "core/TableData.h"
#include "core/TableTestSupport.h"
#include "engine/time/Random.h"
#include "screens/UIGameHUD.h"
#include "world/QuestStateGates.h"
#include "world/QuestStateWriters.h"
#include "world/WorldTestSupport.h"

namespace {

constexpr int kRunning = 10;   // in progress, event value "@Bridge@Well"
constexpr int kCleared = 11;
// Quest 12 has a row in the quest table but stands in neither the running nor the cleared list of
// the save. It also has a different clear type from the others, so the counting test can use it as
// the quest that must be passed over.
constexpr int kOther = 12;     // neither
constexpr int kPotato = 100101;

// Stands in for the HUD and only counts calls. A test that installs it as UIGameHUD::instance can
// tell a writer that finished its pass from one that gave up early.
struct QuestBoxProbe : UIGameHUD {
    int refreshes = 0;
    void RefreshQuest(bool) override { ++refreshes; }
};

// Loads the tables for each test but creates no save by itself. A test calls BootSave when it
// wants one, so the behaviour without a save manager can be checked first in the same test.
class QuestState : public worldtest::WorldTest {
protected:
    QuestState() {
        using tabletest::Document;
        tables.LoadDocument(JsonDataType::Item,
                            Document({{"ID", "int"}, {"Type", "#ItemType"}, {"StackCount", "int"}},
                                     {{kPotato, {"100101", "1", "0"}}}),
                            "items");
        // Rows 10, 11 and 13 share clear type 24 while 12 has type 3, and the target of 13 is a
        // word instead of a number. The counting test depends on these differences, so a changed
        // row here changes its expected values.
        tables.LoadDocument(JsonDataType::Quest,
                            Document({{"ID", "int"}, {"ClearType", "#QuestClearType"}, {"Value", "string"}},
                                     {{kRunning, {"10", "24", "3"}},
                                      {kCleared, {"11", "24", "3"}},
                                      {kOther, {"12", "3", "3"}},
                                      {13, {"13", "24", "many"}}}),
                            "quests");
        TableData::instance = &tables;
    }
    // Both statics would outlive what they point at: the tables are a member of this fixture and
    // the HUD belongs to the test's engine. Clearing them keeps the next test from reading a dead
    // object.
    ~QuestState() override {
        TableData::instance = nullptr;
        UIGameHUD::instance = nullptr;
    }

    // The save every gate case reads: quest 10 running with two markers,
    // 11 cleared, 3 potatoes, one story flag, two favourites found, forest level 2.
    GameSaveData* BootSave() {
        engine::Object* o = Make("LocalDataManager");
        // ShownAfterStart loads a new scene for each case. Without this the save object would go
        // with the first load and the later cases would run with no save.
        engine.KeepAcrossLoads(o);
        save = o->AddComponent<GameSaveData>();
        // Initialize comes before the assignments below, so the values set here are the ones the
        // gates read.
        save->Initialize();
        save->QuestData.listQuestInfo = {{kRunning, "", "@Bridge@Well"}};
        save->QuestData.ClearedQuestID = {kCleared};
        save->QuestData.listSpecialEvent = {SpecialEventType::Quest89_Rebirth};
        // Emptied first so that the count of potatoes is exactly 3 whatever the list held before.
        // The cases asking for 3 and for 4 sit on either side of that number.
        save->InventoryData.listItems.clear();
        save->AddItem(kPotato, 3);
        // The two entries set different flags, the second for Coco and the fourth for Jean, and
        // each has to add one to the count. That makes favorCount 2 pass and 3 fail.
        save->NpcInfoData.listNpcInfo = {{CharacterType::Coco, true, true, false, false, 0},
                                         {CharacterType::Jean, true, false, false, true, 0}};
        save->ForestUpgradeData.Level = 2;
        return save;
    }

    // Whether the prop carrying the gate is active once the scene has started.
    bool ShownAfterStart(const std::string& gate) {
        // The gate text is pasted into the scene as raw JSON, so it must be one complete component
        // object. A failed load is reported here and the function still goes on to return a value.
        EXPECT_TRUE(LoadScene(R"({"objects": [{"name": "Prop", "components": [)" + gate + "]}]}"));
        // The gates decide during this step; before it the prop still has the state the scene file
        // gave it.
        Step();
        // The prop is looked up by name because a kept save object is also among the roots. A
        // missing prop returns false, the same as a hidden one.
        engine::Object* prop = nullptr;
        for (engine::Object* o : engine.Roots())
            if (o->name == "Prop") prop = o;
        return prop && prop->activeSelf();
    }

    // TableData::instance points at this member, so it has to live as long as the test body runs.
    TableData tables;
    GameSaveData* save = nullptr;
};

TEST_F(QuestState, EachGateShowsOrHidesByTheSave) {
    struct Case {
        const char* gate;
        bool shown;
    };
    // Quest 10 holds "@Bridge@Well", so "@Well" is found, "@Gate" is not, and an empty value is
    // found in any running quest but not in 11 or 12. With bActivate false the result turns round:
    // the missing "@Gate" now hides the prop, and quest 12, which fails the condition by not
    // running, shows it. Item counts and forest levels are minimums, so 3 potatoes meet 3 but not
    // 4. An endEvent already in the save hides the prop even when needEvent is met.
    const Case withSave[] = {
        {R"({"type": "Activate_QuestProgress_Trigger", "QuestID": 10})", true},
        {R"({"type": "Activate_QuestProgress_Trigger", "QuestID": 11})", false},
        {R"({"type": "Activate_QuestValue_Trigger", "QuestID": 10, "QuestValue": "@Well"})", true},
        {R"({"type": "Activate_QuestValue_Trigger", "QuestID": 10, "QuestValue": "@Gate"})", false},
        {R"({"type": "Activate_QuestValue_Trigger", "QuestID": 10, "QuestValue": ""})", true},
        {R"({"type": "Activate_QuestValue_Trigger", "QuestID": 11, "QuestValue": ""})", false},
        {R"({"type": "Activate_NoQuestValue_Trigger", "QuestID": 10, "QuestValue": "@Gate"})", true},
        {R"({"type": "Activate_NoQuestValue_Trigger", "QuestID": 10, "QuestValue": "@Bridge"})", false},
        {R"({"type": "Activate_NoQuestValue_Trigger", "QuestID": 10, "QuestValue": ""})", false},
        {R"({"type": "Activate_NoQuestValue_Trigger", "QuestID": 10, "QuestValue": "@Gate", "bActivate": false})", false},
        {R"({"type": "Activate_NoQuestValue_Trigger", "QuestID": 12, "QuestValue": "@Gate", "bActivate": false})", true},
        {R"({"type": "Activate_QuestItemCount_Trigger", "QuestID": 10, "ItemID": 100101, "ItemCount": 3})", true},
        {R"({"type": "Activate_QuestItemCount_Trigger", "QuestID": 10, "ItemID": 100101, "ItemCount": 4})", false},
        {R"({"type": "Activate_QuestItemCount_Trigger", "QuestID": 12, "ItemID": 100101, "ItemCount": 1})", false},
        {R"({"type": "Activate_QuestProgressWithSpecialEvent_Trigger", "QuestID": 10, "needEvent": "Quest89_Rebirth"})", true},
        {R"({"type": "Activate_QuestProgressWithSpecialEvent_Trigger", "QuestID": 10, "needEvent": "Quest89_Rebirth", "endEvent": "Quest89_Franky"})", true},
        {R"({"type": "Activate_QuestProgressWithSpecialEvent_Trigger", "QuestID": 10, "needEvent": "Quest89_Rebirth", "endEvent": "Quest89_Rebirth"})", false},
        {R"({"type": "Activate_QuestProgressWithSpecialEvent_Trigger", "QuestID": 10, "needEvent": "Quest89_Franky"})", false},
        {R"({"type": "Activate_QuestProgressWithSpecialEvent_Trigger", "QuestID": 12, "needEvent": "Quest89_Rebirth"})", false},
        {R"({"type": "Activate_UnlockFavor_Trigger", "favorCount": 2})", true},
        {R"({"type": "Activate_UnlockFavor_Trigger", "favorCount": 3})", false},
        {R"({"type": "Activate_Random_Trigger", "Probability": 100})", true},
        {R"({"type": "Activate_Random_Trigger", "Probability": 0})", false},
        {R"({"type": "Activate_ForestLevel_Trigger", "ForestLevel": 2, "Probability": 100})", true},
        {R"({"type": "Activate_ForestLevel_Trigger", "ForestLevel": 3, "Probability": 100})", false},
        {R"({"type": "Activate_ForestLevel_Trigger", "ForestLevel": 1, "Probability": 0})", false},
        {R"({"type": "DeActivate_QuestClear_Trigger", "QuestID": 11})", false},
        {R"({"type": "DeActivate_QuestClear_Trigger", "QuestID": 10})", true},
        {R"({"type": "DeActivate_QuestNotClear_Trigger", "QuestID": 11})", true},
        {R"({"type": "DeActivate_QuestNotClear_Trigger", "QuestID": 10})", false},
        {R"({"type": "DeActivate_QuestProgress_Trigger", "QuestID": 10})", false},
        {R"({"type": "DeActivate_QuestProgress_Trigger", "QuestID": 11})", true},
        {R"({"type": "DeActivate_QuestNotProgress_Trigger", "QuestID": 10})", true},
        {R"({"type": "DeActivate_QuestNotProgress_Trigger", "QuestID": 11})", false},
        {R"({"type": "DeActivate_QuestHasValue_Trigger", "QuestID": 10, "QuestValue": "@Well"})", false},
        {R"({"type": "DeActivate_QuestHasValue_Trigger", "QuestID": 10, "QuestValue": "@Gate"})", true},
        {R"({"type": "DeActivate_QuestHasValue_Trigger", "QuestID": 10, "QuestValue": ""})", false},
        {R"({"type": "DeActivate_QuestHasValue_Trigger", "QuestID": 12, "QuestValue": ""})", true},
        {R"({"type": "DeActivate_QuestValue_Trigger", "QuestID": 10, "QuestValue": "@Gate"})", false},
        {R"({"type": "DeActivate_QuestValue_Trigger", "QuestID": 10, "QuestValue": "@Bridge"})", true},
        {R"({"type": "DeActivate_QuestValue_Trigger", "QuestID": 10, "QuestValue": ""})", true},
        {R"({"type": "DeActivate_QuestValue_Trigger", "QuestID": 12, "QuestValue": "@Gate"})", true},
    };
    // Without a save manager: the gates that leave their object alone, and those that hide it.
    const Case withoutSave[] = {
        {R"({"type": "Activate_QuestProgress_Trigger", "QuestID": 10})", true},
        {R"({"type": "Activate_QuestValue_Trigger", "QuestID": 10, "QuestValue": ""})", false},
        {R"({"type": "Activate_NoQuestValue_Trigger", "QuestID": 10, "QuestValue": "@Gate"})", false},
        {R"({"type": "Activate_NoQuestValue_Trigger", "QuestID": 10, "QuestValue": "@Gate", "bActivate": false})", true},
        {R"({"type": "Activate_QuestItemCount_Trigger", "QuestID": 10, "ItemID": 100101, "ItemCount": 0})", true},
        {R"({"type": "Activate_QuestProgressWithSpecialEvent_Trigger", "QuestID": 10})", true},
        {R"({"type": "Activate_UnlockFavor_Trigger", "favorCount": 0})", false},
        {R"({"type": "Activate_ForestLevel_Trigger", "ForestLevel": 0, "Probability": 100})", false},
        {R"({"type": "DeActivate_QuestNotClear_Trigger", "QuestID": 10})", true},
        {R"({"type": "DeActivate_QuestNotProgress_Trigger", "QuestID": 10})", true},
    };
    // These cases must come before BootSave, because its object survives scene loads and would be
    // present for each case after it.
    for (const Case& c : withoutSave) {
        // Some gate strings stand in both tables, so the prefix tells which table a failure came
        // from.
        SCOPED_TRACE(testing::Message() << "no save: " << c.gate);
        EXPECT_EQ(ShownAfterStart(c.gate), c.shown);
    }
    BootSave();
    for (const Case& c : withSave) {
        SCOPED_TRACE(c.gate);
        EXPECT_EQ(ShownAfterStart(c.gate), c.shown);
    }
}

TEST_F(QuestState, AChanceOfHalfShowsInAboutHalfOfTheSceneStarts) {
    // The fixed seed makes the run repeatable. With 200 starts at one half the mean is 100 and the
    // standard deviation about 7, so the limits 70 and 130 lie some four deviations out and still
    // catch a wrong probability.
    engine::Random::InitState(7);
    int shown = 0;
    for (int i = 0; i < 200; ++i) shown += ShownAfterStart(R"({"type": "Activate_Random_Trigger", "Probability": 50})");
    EXPECT_GT(shown, 70);
    EXPECT_LT(shown, 130);
}

TEST_F(QuestState, AGateDecidesOnlyAtSceneStart) {
    // Quest 10 is running in this save, so a DeActivate_QuestProgress_Trigger that does decide
    // hides its object. An object that stays active is therefore proof that no decision was made.
    BootSave();
    // One gate on an object inactive at scene start, one on an object added later.
    ASSERT_TRUE(LoadScene(R"({"objects": [
        {"name": "Fence", "active": false, "components": [{"type": "DeActivate_QuestProgress_Trigger", "QuestID": 10}]},
        {"name": "Bush", "components": [{"type": "DeActivate_QuestProgress_Trigger", "QuestID": 10}]}]})"));
    Step(3);
    // Index 0 is the kept save object, which puts the fence at 1 and the bush at 2. The name check
    // below stops the test if that order changes.
    engine::Object* fence = engine.Roots()[1];
    ASSERT_EQ(fence->name, "Fence");
    EXPECT_FALSE(engine.Roots()[2]->activeSelf());  // the bush decided
    fence->SetActive(true);
    Step(2);
    EXPECT_TRUE(fence->activeSelf());  // activated later: no decision this visit
    engine::Object* late = Make("Late");
    // The id is set before the next step, so a late decision would see the running quest and hide
    // the object.
    late->AddComponent<DeActivate_QuestProgress_Trigger>()->QuestID = kRunning;
    Step(2);
    EXPECT_TRUE(late->activeSelf());
}

TEST_F(QuestState, TriggerCountsRiseToTheQuestsTargetOnly) {
    auto* hud = Make("HUD")->AddComponent<QuestBoxProbe>();
    UIGameHUD::instance = hud;
    auto* counter = Make("Counter")->AddComponent<Add_QuestCount_Trigger>();
    // Quest 14 has neither a table row nor a place in the save. The counter has to get past it and
    // past the odd rows without spoiling the count of quest 10.
    counter->listQuestID = {kRunning, kOther, 13, 14};
    counter->AddCount = 2;
    counter->OnAddQuestCount();  // no save manager: nothing, not even a refresh
    EXPECT_EQ(hud->refreshes, 0);

    BootSave();
    // Replaces the running list from BootSave. Empty progress counts as 0, and 13 starts above any
    // target it could reach, which makes the clamp visible.
    save->QuestData.listQuestInfo = {{kRunning, "", ""}, {kOther, "1", ""}, {13, "5", ""}};
    // Adding 2 each time gives 0 + 2 = 2, then 2 + 2 = 4 cut to 3, then 3 again.
    const char* expected[] = {"2", "3", "3"};  // the target is 3
    for (const char* progress : expected) {
        counter->OnAddQuestCount();
        EXPECT_EQ(save->GetQuestProgressValue(kRunning), progress);
    }
    EXPECT_EQ(save->GetQuestProgressValue(kOther), "1");  // another clear type
    // The 5 it started with is pulled down to 0, since the clamp applies to the sum and not just
    // to the amount added.
    EXPECT_EQ(save->GetQuestProgressValue(13), "0");      // a target that does not parse counts as 0
    // One refresh for each call, not for each quest: three calls over four listed ids give 3.
    EXPECT_EQ(hud->refreshes, 3);

    // Without tables there is no target to clamp to, so the call ends before the refresh and the
    // count stays at 3.
    TableData::instance = nullptr;
    counter->OnAddQuestCount();
    EXPECT_EQ(hud->refreshes, 3);
}

TEST_F(QuestState, AMarkerIsAppendedOnceAndOnlyToARunningQuest) {
    BootSave();
    auto* marker = Make("Marker")->AddComponent<Add_QuestEventValue_Trigger>();
    marker->QuestID = kRunning;
    marker->QuestValue = "@Gate";
    marker->OnAddQuestValue();
    // The second call finds "@Gate" already in the string and leaves it alone, so calling again is
    // harmless.
    marker->OnAddQuestValue();
    EXPECT_EQ(save->GetPlayingQuest(kRunning)->EventValue, "@Bridge@Well@Gate");

    marker->QuestValue = "";  // every running quest holds the empty marker
    marker->OnAddQuestValue();
    marker->AddQuestEventValue(kRunning, "@Well");
    // Quest 12 is not running. The writer must not create an entry for it, which the null result
    // below confirms.
    marker->AddQuestEventValue(kOther, "@Well");
    EXPECT_EQ(save->GetPlayingQuest(kRunning)->EventValue, "@Bridge@Well@Gate");
    EXPECT_EQ(save->GetPlayingQuest(kOther), nullptr);
}

}  // namespace
