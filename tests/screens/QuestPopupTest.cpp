// The quest popups on the game's template: progress texts, the new-quest
// popup and its accept sequence, and the item popup.
#include <string>

#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "screens/ScreenTestSupport.h"

namespace {

using screentest::ScreenTest;

class QuestPopup : public ScreenTest {
protected:
    std::string BoardText(engine::Object* board, const char* child) const {
        return board->Find(child)->GetComponent<engine::UILabel>()->text;
    }
    // Makes `id` the only quest in progress, with that progress text.
    void Only(int id, const std::string& progress) {
        save->QuestData.listQuestInfo = {{id, progress, ""}};
    }
};

TEST_F(QuestPopup, ProgressStringByClearType) {
    struct Case {
        int quest;
        std::string progress;
        std::function<void(GameSaveData&)> state;
        std::string expected;
    };
    auto none = [](GameSaveData&) {};
    const Case cases[] = {
        {30, "7", none, " (5/5)"},                          // GainItem: capped at the target
        {31, "3", none, ""},                                // GainItem with one field
        {80, "", [](GameSaveData& s) { s.AddItem(100101, 2); }, " (2/3)"},  // GiveItem: items held
        {80, "", [](GameSaveData& s) { s.AddItem(100101, 9); }, " (3/3)"},
        {100, "", [](GameSaveData& s) { s.UserData.forestEnergy = 40; }, " (40/100)"},
        {110, "1", none, " (1/3)"},                         // MultyTrigger: lines, the empty one too
        {150, "45", none, " (45/30)"},                      // GainSilver: not capped
        {150, "x", none, " (0/30)"},                        // bad progress counts 0
        {190, "", [](GameSaveData& s) { s.UserData.wood = 14; }, " (10/10)"},
        {210, "5", none, " (3/3)"},                         // MultiGainItem
        {250, "", [](GameSaveData& s) { s.AddItem(100101, 4); }, " (1/2)"},  // MultiGiveItem: kinds held
        {260, "1", none, " (1/3)"},                         // CookingFoodGrade: field 2
        {270, "2", none, " (2/4)"},                         // ServingFoodGrade: field 1
        {280, "", none, " (0/2)"},                          // DiscoverFavorFood
        {290, "", [](GameSaveData& s) { s.InventoryData.listItems.push_back({300001, 2}); }, " (2/1)"},
        {90, "", none, ""},                                 // TalkNpc: no count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quest);
        save->InventoryData.listItems.clear();
        save->UserData.forestEnergy = save->UserData.wood = 0;
        Only(c.quest, c.progress);
        c.state(*save);
        EXPECT_EQ(UIQuest::ProgressString(tables.GetQuestFromID(c.quest)), c.expected);
    }
    save->QuestData.listQuestInfo.clear();
    save->QuestData.ClearedQuestID = {30};
    EXPECT_EQ(UIQuest::ProgressString(tables.GetQuestFromID(30)), "");  // cleared: not in progress
    EXPECT_EQ(UIQuest::ProgressString(nullptr), "");
}

TEST_F(QuestPopup, NewQuestPopupAcceptSequence) {
    StartQuests({7});
    quest->OnShowQuestPopup(7, true, 1);
    EXPECT_TRUE(Locked());  // at once, not after the delay
    At(0.9f);
    EXPECT_FALSE(quest->popUpBoard->activeSelf());
    At(1.05f);
    EXPECT_TRUE(quest->IsShowPopup());
    EXPECT_EQ(BoardText(quest->popUpBoard.get(), "name"), TableData::GetText(10007));
    quest->OnCloseQuestPopup();  // accepted from 1 s after the call
    At(1.05f + 0.7f);
    EXPECT_TRUE(Locked());
    EXPECT_TRUE(Codes().empty());
    At(1.05f + 0.8f);
    EXPECT_FALSE(Locked());
    ASSERT_EQ(director->codes.size(), 1u);
    EXPECT_EQ(director->codes[0], std::make_pair(std::string("Quest_7_Start"), TriggerSource::QuestClear));
    EXPECT_EQ(director->accepted, std::vector<int>{7});  // the director's hook, after the code
    EXPECT_EQ(story->currentStoryID, 503);  // the start story, shown 1.5 s later
    EXPECT_FALSE(story->IsTalking());
    At(1.05f + 0.8f + 1.6f);
    EXPECT_TRUE(story->IsTalking());
}

TEST_F(QuestPopup, AcceptSequenceServesTheClosedPopupsQuest) {
    StartQuests({7, 1});
    quest->OnShowQuestPopup(7, true, 0);
    At(1.0f);
    quest->OnCloseQuestPopup();
    quest->OnShowQuestPopup(1, true, 0);  // a second popup before the first's sequence runs
    At(1.0f + 0.8f);
    ASSERT_EQ(director->codes.size(), 1u);
    EXPECT_EQ(director->codes[0].first, "Quest_7_Start");
}

TEST_F(QuestPopup, NewQuestPopupWithoutStartStoryUnlocksTheScreen) {
    StartQuests({1});
    story->EnableUILock(true, 0);
    quest->OnShowQuestPopup(1, true, 0);
    At(0.9f);
    quest->OnCloseQuestPopup();  // within 1 s: ignored
    EXPECT_TRUE(quest->IsShowPopup());
    At(1.0f);
    quest->OnCloseQuestPopup();
    At(1.7f);
    EXPECT_TRUE(story->IsUILock());
    At(1.8f);
    EXPECT_FALSE(story->IsUILock());
    EXPECT_FALSE(Locked());
}

TEST_F(QuestPopup, NewQuestPopupWithoutHudRefreshOnlyCloses) {
    quest->OnShowQuestPopup(7, false, 0);
    At(1);
    quest->OnCloseQuestPopup();
    EXPECT_FALSE(Locked());
    At(2);
    EXPECT_FALSE(quest->IsShowPopup());
    EXPECT_TRUE(Codes().empty());
}

TEST_F(QuestPopup, ItemPopupShowsAndClosesItself) {
    engine::Object* board = quest->itemBoard.get();
    quest->OnShowItemPopUp(100109, 3, 0);
    EXPECT_FALSE(board->activeSelf());  // even without a delay, a frame later
    Step();
    EXPECT_TRUE(board->activeSelf());
    EXPECT_EQ(BoardText(board, "count"), "+ 3");
    EXPECT_EQ(BoardText(board, "label"), "Mushroom received");
    EXPECT_EQ(board->Find("label")->GetComponent<engine::UILabel>()->color, (engine::Color{0.7f, 1, 0.5f, 1}));
    EXPECT_EQ(board->Find("icon")->GetComponent<engine::UISprite>()->spriteName, "mushroom");
    At(0.5f);
    quest->OnCloseItemPopup();  // needs more than 1 s
    At(1.9f);
    EXPECT_TRUE(board->activeSelf());
    At(2.6f);
    EXPECT_FALSE(board->activeSelf());
    EXPECT_FALSE(quest->IsShowPopup());  // the item board never counts

    quest->OnShowItemPopUp(999999, 1, 0);  // no such item: nothing shows
    At(3);
    EXPECT_FALSE(board->activeSelf());
}

}  // namespace
