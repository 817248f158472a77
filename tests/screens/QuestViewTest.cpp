// The quest view's carousel and cancel, its drag input and the quest book, on
// the game's quest screen template over the HUD fixture tables and four quests
// of this file (121 to 124; 123 may not be dropped).
#include <string>
#include <vector>

#include "core/TableTestSupport.h"
#include "engine/base/Input.h"
#include "engine/scene/Engine.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "screens/ScreenTestSupport.h"
#include "screens/UIQuestBook.h"

namespace {

using screentest::ScreenTest;
using tabletest::Column;
using tabletest::Document;

// Quest() fills these columns by position, fifteen cells for fifteen columns, so a column added,
// moved or removed here needs the same change there. ClearType and ClearDialog take the number of
// an enum value, as the "4" and "0" in Quest() do.
const std::vector<Column> kQuestColumns = {
    {"ID", "int"},          {"Name", "int"},          {"ProgressName", "int"},  {"Desc", "int"},
    {"ClearType", "#QuestClearType"}, {"ClearDialog", "#ClearDialogType"}, {"ClearDelay", "float"},
    {"CanReset", "int"},    {"Value", "string"},      {"StartStory", "int"},    {"PreClearStory", "int"},
    {"ClearStory", "int"},  {"Icon", "string"},       {"StartTrigger", "string"}, {"StoryTrigger", "string"},
};

// A quest cleared by a story code that never comes.
tabletest::Row Quest(int id, int canReset) {
    const std::string s = std::to_string(id);
    // Name and Desc are ids of texts, made by putting 1 or 2 before the quest's own id: quest 122
    // is named by text 1122 and described by text 2122, both loaded in SetUp. The three story ids
    // are 0 and both triggers empty, so starting or dropping such a quest names no story of its
    // own.
    return {id, {s, "1" + s, "0", "2" + s, "4", "0", "0", std::to_string(canReset), "Never", "0", "0", "0",
                 "icon_" + s, "", ""}};
}

// Opens the quest view over the extra quests and keeps the three slot objects under the places
// they hold before the first turn. A turn moves the slots and swaps the view's topQuestItem,
// mainQuestItem and bottomQuestItem; the fixture's top, main and bottom go on pointing at the same
// objects. After a turn, "main" is therefore the slot that began in the centre, not the one there
// now.
class QuestView : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Loaded after the base SetUp, which fills the same tables from the HUD fixtures; these
        // quests join the ones already there and come last in table order.
        ASSERT_TRUE(tables.LoadDocument(
            JsonDataType::Quest, Document(kQuestColumns, {Quest(121, 1), Quest(122, 1), Quest(123, 0), Quest(124, 1)}),
            "view quests"));
        ASSERT_TRUE(tables.LoadDocument(JsonDataType::StringData,
                                        Document({{"ID", "int"}, {"Text", "string"}, {"English", "string"}},
                                                 {{32, {"32", "Drop it?", "Drop it?"}},
                                                  {1121, {"1121", "Apples", "Apples"}},
                                                  {1122, {"1122", "Berries", "Berries"}},
                                                  {1123, {"1123", "Cherries", "Cherries"}},
                                                  {1124, {"1124", "Dates", "Dates"}},
                                                  {2122, {"2122", "Pick berries", "Pick berries"}}}),
                                        "view texts"));
        top = quest->listQuestItem[0].get();
        main = quest->listQuestItem[1].get();
        bottom = quest->listQuestItem[2].get();
    }
    // Quests started in this order, the focus on `focus`, the view open.
    void Open(std::initializer_list<int> ids, int focus) {
        StartQuests(ids);
        // The focus has to be set before the view opens, because the focused quest decides what
        // the centre slot shows, and without a focus no view opens at all.
        save->ChangeFocusQuest(focus);
        hud->OnShowQuestPopUp();
        // At() counts from the start of the test, so a wait from this moment has to add Now().
        At(Now() + 0.6f);
    }
    static std::string Name(engine::Object* slot) { return slot->Find("name")->GetComponent<engine::UILabel>()->text; }
    static engine::UIPanel* Panel(engine::Object* slot) { return slot->GetComponent<engine::UIPanel>(); }
    std::string QuestBox() const { return HudPart("Status/Quest/label")->GetComponent<engine::UILabel>()->text; }
    // The slot's look once its move has ended.
    void ExpectAt(engine::Object* slot, engine::Vec3 position, bool centre) const {
        EXPECT_EQ(slot->localPosition, position) << slot->name;
        EXPECT_FLOAT_EQ(Panel(slot)->alpha(), centre ? 1.0f : 0.25f) << slot->name;
        EXPECT_FLOAT_EQ(slot->localScale.x, centre ? 1.0f : 0.85f) << slot->name;
        EXPECT_EQ(Panel(slot)->depth, centre ? 17 : 16) << slot->name;
    }
    // Calls the view's drag handler directly, without pointer input. A positive dy is a drag up,
    // in UI units, and it turns the view only once enough movement has gathered.
    void Drag(float dy) {
        quest->OnDragItem({0, dy});
    }
    engine::Object *top = nullptr, *main = nullptr, *bottom = nullptr;
};

// With 122 in focus, the quest started before it goes to the top slot and the one started after it
// to the bottom slot. The tap router is off for as long as the view is open and comes back on when
// it closes.
TEST_F(QuestView, OpensWithTheFocusInTheCentreAndTheOthersAround) {
    Open({121, 122, 123}, 122);
    EXPECT_TRUE(quest->IsShowQuestView());
    EXPECT_FALSE(router->enabled());
    EXPECT_EQ(Name(main), "Berries");
    EXPECT_EQ(Name(top), "Apples");
    EXPECT_EQ(Name(bottom), "Cherries");
    EXPECT_EQ(main->Find("desc")->GetComponent<engine::UILabel>()->text, "Pick berries");
    EXPECT_TRUE(main->Find("cancel")->activeSelf());
    EXPECT_FALSE(bottom->Find("cancel")->activeSelf());  // 123 may not be dropped
    EXPECT_EQ(quest->dicQuestViewSlot.size(), 3u);

    quest->OnCloseQuestView();
    At(Now() + 0.6f);
    EXPECT_FALSE(quest->IsShowQuestView());
    EXPECT_TRUE(router->enabled());
}

// A focus of 0 means no quest is in focus. Though 121 is in progress, the view stays shut, and the
// router must stay on, or world taps would be dead with no view to close.
TEST_F(QuestView, NoFocusNoView) {
    StartQuests({121});
    save->ChangeFocusQuest(0);
    hud->OnShowQuestPopUp();
    EXPECT_FALSE(quest->IsShowQuestView());
    EXPECT_TRUE(router->enabled());
}

TEST_F(QuestView, ThreeQuestsTurnBothWaysAndTheFocusFollows) {
    Open({121, 122, 123}, 122);
    // Copies of the three resting places; the slots are compared with these, since their own
    // positions change with each turn.
    const engine::Vec3 topAt = quest->topPosition, mainAt = quest->mainPosition, bottomAt = quest->bottomPosition;

    // Before this turn the order from the top is 121, 122, 123. Going up, the bottom slot takes
    // the centre, the centre slot goes to the top, and the top slot wraps round to the bottom,
    // giving 122, 123, 121.
    Drag(0.3f);  // up: the bottom quest comes to the centre
    EXPECT_EQ(save->QuestData.FocusQuestID, 123);
    EXPECT_EQ(QuestBox(), "Cherries");  // at once
    EXPECT_EQ(quest->mainQuestItem.get(), bottom);
    EXPECT_EQ(quest->topQuestItem.get(), main);
    EXPECT_EQ(quest->bottomQuestItem.get(), top);
    EXPECT_EQ(Panel(bottom)->depth, 17);  // the depth changes at once
    // The focus, the HUD text and the slot roles have already changed; only the motion takes time.
    // It is about half done after 0.2 s and over by 0.45 s.
    At(Now() + 0.2f);
    EXPECT_NEAR(bottom->localPosition.y, (bottomAt.y + mainAt.y) / 2, 8);  // within a frame of halfway
    At(Now() + 0.25f);
    ExpectAt(bottom, mainAt, true);
    ExpectAt(main, topAt, false);
    ExpectAt(top, bottomAt, false);

    Drag(-0.25f);  // down: back again
    EXPECT_EQ(save->QuestData.FocusQuestID, 122);
    At(Now() + 0.45f);
    ExpectAt(main, mainAt, true);
    ExpectAt(top, topAt, false);
    ExpectAt(bottom, bottomAt, false);

    Drag(-0.25f);  // down once more: the top quest comes to the centre, and round it goes
    EXPECT_EQ(save->QuestData.FocusQuestID, 121);
    At(Now() + 0.45f);
    ExpectAt(top, mainAt, true);
    ExpectAt(main, bottomAt, false);
    ExpectAt(bottom, topAt, false);
}

// A step needs more movement than 0.15 gives here: 0.15 + 0.1 = 0.25 turns the view. Steps are
// also held 0.2 s apart, which is less than a slot's move takes, so a new step may start while the
// slots are still moving.
TEST_F(QuestView, StepsNeedAGatheredDragAndAPause) {
    Open({121, 122, 123}, 122);
    Drag(0.15f);
    Drag(0.1f);  // the two add up to one step
    EXPECT_EQ(save->QuestData.FocusQuestID, 123);
    At(Now() + 0.1f);
    Drag(0.3f);  // within 0.2 s: refused, and its movement dropped
    EXPECT_EQ(save->QuestData.FocusQuestID, 123);
    EXPECT_EQ(quest->movement, engine::Vec2(0, 0));
    // Now 0.25 s after the step, so drags count again. Had the refused 0.3 been kept, the next 0.1
    // would make 0.4 and turn the view; starting from zero it takes the 0.15 after it as well.
    At(Now() + 0.15f);
    Drag(0.1f);
    EXPECT_EQ(save->QuestData.FocusQuestID, 123);
    Drag(0.15f);
    EXPECT_EQ(save->QuestData.FocusQuestID, 121);
}

// With two quests there is no third slot to wrap through, so the centre and top slots trade places
// whichever way the drag goes.
TEST_F(QuestView, TwoQuestsSwapAndOneStaysPut) {
    Open({121, 122}, 122);
    EXPECT_FALSE(bottom->activeSelf());
    const engine::Vec3 topAt = quest->topPosition, mainAt = quest->mainPosition;
    Drag(-0.3f);
    EXPECT_EQ(save->QuestData.FocusQuestID, 121);
    At(Now() + 0.45f);
    ExpectAt(top, mainAt, true);
    ExpectAt(main, topAt, false);
    Drag(0.3f);  // either way swaps the two
    EXPECT_EQ(save->QuestData.FocusQuestID, 122);
    At(Now() + 0.45f);
    ExpectAt(main, mainAt, true);

    // The quest is dropped in the save data, behind the view's back, so the view has to be
    // refreshed by hand to let go of its slot.
    save->CancelQuest(121, true);
    quest->RefreshView();
    At(Now() + 0.3f);
    // The last step is far more than 0.2 s ago, so it is the lack of a second quest, not the
    // pause, that keeps 122 in the centre.
    Drag(0.3f);
    At(Now() + 0.45f);
    EXPECT_EQ(save->QuestData.FocusQuestID, 122);
    ExpectAt(main, mainAt, true);
}

TEST_F(QuestView, CancelAsksOnlyFromTheCentreAndDropsTheQuest) {
    Open({121, 122, 123}, 122);
    auto press = [](engine::Object* slot) { slot->Find("cancel")->GetComponent<engine::UIButton>()->Click(); };
    // The button is switched on by hand, so that only the slot's place off the centre can be the
    // reason why no question appears.
    top->Find("cancel")->SetActive(true);
    press(top);
    EXPECT_FALSE(yesNo->panel->object()->activeSelf());

    press(main);
    ASSERT_TRUE(yesNo->panel->object()->activeSelf());
    EXPECT_EQ(yesNo->panel->object()->Find("label")->GetComponent<engine::UILabel>()->text, "Drop it?");
    // While the question is open the view is dimmed to half its alpha; either answer brings it
    // back to 1.
    At(Now() + 0.55f);
    EXPECT_FLOAT_EQ(quest->questView->alpha(), 0.5f);
    yesNo->OnSelectYes();
    EXPECT_FALSE(save->IsPlayingQuest(122));
    EXPECT_EQ(save->QuestData.FocusQuestID, 121);  // the first still in progress
    // Read through mainQuestItem, because after a drop the centre need not be the slot that main
    // points at.
    EXPECT_EQ(Name(quest->mainQuestItem.get()), "Apples");
    EXPECT_EQ(quest->dicQuestViewSlot.size(), 2u);
    EXPECT_EQ(QuestBox(), "Apples");
    At(Now() + 0.45f);
    EXPECT_FLOAT_EQ(quest->questView->alpha(), 1.0f);

    // The no keeps the quest and brightens the view again.
    At(Now() + 0.6f);
    press(quest->mainQuestItem.get());
    At(Now() + 0.6f);
    yesNo->OnSelectNo();
    EXPECT_TRUE(save->IsPlayingQuest(121));
    At(Now() + 0.45f);
    EXPECT_FLOAT_EQ(quest->questView->alpha(), 1.0f);
}

// The focus falls back to 0 and all three slots are hidden along with the HUD's quest box, but
// dropping the last quest does not close the view; that is left to the player.
TEST_F(QuestView, DroppingTheOnlyQuestLeavesTheViewOpenAndEmpty) {
    Open({124}, 124);
    main->Find("cancel")->GetComponent<engine::UIButton>()->Click();
    At(Now() + 0.6f);
    yesNo->OnSelectYes();
    EXPECT_EQ(save->GetPlayingQuestCount(), 0);
    EXPECT_EQ(save->QuestData.FocusQuestID, 0);
    EXPECT_TRUE(quest->IsShowQuestView());
    EXPECT_FALSE(main->activeSelf() || top->activeSelf() || bottom->activeSelf());
    EXPECT_FALSE(HudPart("Status/Quest")->activeSelf());
}

TEST_F(QuestView, AQuestThatMayNotBeDroppedStays) {
    Open({123}, 123);
    EXPECT_FALSE(main->Find("cancel")->activeSelf());
    // The hidden button is not the only thing that protects the quest: calling the handler
    // directly leaves 123 in progress too.
    quest->OnConfirmRemoveQuest();  // reached without its button
    EXPECT_TRUE(save->IsPlayingQuest(123));
}

// ---------------------------------------------------------------- drag input

class QuestDrag : public QuestView {
protected:
    // Each event gets a frame of its own, so that the view sees a press, its moves and the release
    // one after another.
    void Pointer(engine::Input::PointerEvent event, engine::Vec2 screen) {
        engine::Input::InjectPointer(event, screen);
        Step();
    }
};

TEST_F(QuestDrag, AFingerDownOnTheDragAreaTurnsTheCarousel) {
    Open({121, 122, 123}, 122);
    using E = engine::Input::PointerEvent;
    Pointer(E::Press, {700, 300});  // over the view's drag area; 1 screen pixel is 1/360 UI unit
    Pointer(E::Move, {700, 340});
    // 40 pixels are 40 / 360 = 0.11 units, too little for a step.
    EXPECT_EQ(save->QuestData.FocusQuestID, 122);
    Pointer(E::Move, {700, 380});   // 80 pixels up in all: 0.22 units
    EXPECT_EQ(save->QuestData.FocusQuestID, 123);
    Pointer(E::Release, {700, 380});
    // Outlasts the 0.2 s pause after a step, so the next drag cannot be refused on that account.
    At(Now() + 0.3f);

    // The centre of the screen is the UI's origin, which reads as "no previous
    // point": the first move from there is lost.
    Pointer(E::Press, {640, 360});
    Pointer(E::Move, {640, 400});
    Pointer(E::Move, {640, 440});
    EXPECT_EQ(save->QuestData.FocusQuestID, 123);
    // Only the second move counts: 40 / 360 = 0.11. Had the first counted as well, the sum of 0.22
    // would have turned the view to the next quest.
    EXPECT_NEAR(quest->movement.y, 40 / 360.0f, 1e-4f);
    Pointer(E::Release, {640, 440});
    // Clears the 0.11 left over, since movement outlives the release and would add to the next
    // drag.
    quest->movement = {0, 0};

    Pointer(E::Press, {100, 100});  // outside the area: no drag, even across it
    Pointer(E::Move, {640, 300});
    Pointer(E::Move, {640, 100});
    Pointer(E::Release, {640, 100});
    EXPECT_EQ(save->QuestData.FocusQuestID, 123);
}

// ---------------------------------------------------------------- quest book

class QuestBook : public QuestView {
protected:
    void SetUp() override {
        QuestView::SetUp();
        // Looked up only after the base SetUp, which builds the UI root and its parts.
        book = UIQuestBook::instance;
        ASSERT_NE(book, nullptr);
        rows = book->grid->object();
    }
    // Names of the visible rows in child order; rows kept hidden for later use are left out.
    std::vector<std::string> ShownRows() const {
        std::vector<std::string> out;
        for (engine::Object* row : rows->children())
            if (row->activeSelf()) out.push_back(row->name);
        return out;
    }
    UIQuestBook* book = nullptr;
    engine::Object* rows = nullptr;
};

TEST_F(QuestBook, ListsEveryQuestInRowsItKeeps) {
    EXPECT_EQ(rows->children().size(), 11u);  // the scene's row and ten spares
    EXPECT_NE(rows->Find("10"), nullptr);
    EXPECT_TRUE(ShownRows().empty());

    // From the quest view's button.
    Open({121}, 121);
    quest->questView->object()->Find("BookButton")->GetComponent<engine::UIButton>()->Click();
    EXPECT_FALSE(router->enabled());
    const size_t quests = tables.GetQuestInfo().size();
    // The table must outgrow the eleven rows made in advance, or the test would not show that the
    // book adds rows.
    ASSERT_GT(quests, 11u);
    EXPECT_EQ(rows->children().size(), quests);
    EXPECT_EQ(ShownRows().size(), quests);
    // Rows are named by their index from 0 in at least two digits, so the last of 20 quests would
    // be row "19".
    engine::Object* last = rows->Find(engine::Format("{0:00}", quests - 1));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Find("name")->GetComponent<engine::UILabel>()->text, "Dates");  // table order: 124 is last
    EXPECT_EQ(last->Find("icon")->GetComponent<engine::UISprite>()->spriteName, "icon_124");

    book->OnCloseUI();
    EXPECT_TRUE(router->enabled());
    At(Now() + 0.6f);
    book->OnShowUI();  // the same rows, filled again
    EXPECT_EQ(rows->children().size(), quests);

    // A table of three quests: three rows shown, the others kept hidden.
    TableData three;
    ASSERT_TRUE(three.LoadDocument(JsonDataType::Quest, Document(kQuestColumns, {Quest(1, 0), Quest(2, 0), Quest(3, 0)}),
                                   "three quests"));
    // The book reads the table through this pointer each time it is shown, so swapping it changes
    // the list without a new book.
    TableData::instance = &three;
    book->OnShowUI();
    EXPECT_EQ(ShownRows(), (std::vector<std::string>{"00", "01", "02"}));
    EXPECT_EQ(rows->children().size(), quests);
    // The other table is a local that dies with this test, so the pointer must go back. The checks
    // since the swap are EXPECTs, which carry on after a failure; an ASSERT would return and skip
    // this line.
    TableData::instance = &tables;
}

}  // namespace
