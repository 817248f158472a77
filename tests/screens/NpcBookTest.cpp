// The NPC book over the game's own card table: the cards of unlocked NPCs,
// the letter refill, the invitation, and the two pop-ups it owns.
//
// With HW_SHOT_DIR set, the cards test also writes HW_SHOT_DIR/npc_book.png.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/Drawing.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "screens/AdvertTestSupport.h"
#include "screens/UICafe.h"
#include "screens/UICashShop.h"
#include "screens/UINPCBook.h"

namespace screentest {
namespace {

// Two clocks drive these tests: At and StepSeconds move the frame time that debounces and
// refreshes run on, while the letter refill reads the wall clock, which StepSeconds leaves still.
// A test of the refill therefore has to set both the stamp and the frame time.
class NpcBook : public GameTablesScreenTest {
protected:
    void SetUp() override {
        GameTablesScreenTest::SetUp();
        // A fatal assertion in the base setup returns only from that function, so without this
        // check the code below would go on with a half-built scene.
        if (HasFatalFailure()) return;
        book = UINPCBook::instance;
        ASSERT_NE(book, nullptr);
        At(1);  // past the opening debounce of a fresh scene
    }
    void TearDown() override {
        // These two are static and outlive the scene, so a customer or an accepted invitation from
        // one test would otherwise carry over into the next.
        UICafe::curCharacterType = CharacterType::None;
        UICafe::bInvitedCustomer = false;
        GameTablesScreenTest::TearDown();
    }
    void ReachLetters() { StartQuests({95}); }
    std::string Text(engine::Object* parent, const std::string& path) const {
        auto* label = engine::FindComponent<engine::UILabel>(parent, path);
        return label ? label->text : "<none>";
    }
    std::string LetterText(const char* child) const { return Text(book->inviteLetter.get(), child); }
    bool TimeShown() const { return book->inviteLetter->Find("time")->activeSelf(); }
    // The index is the card's position in the book, counted from 0, not its table id. An index
    // without a row throws from at().
    engine::Object* Row(int index) const { return book->dicNpcSlotInfo.at(index).slotObject.get(); }
    // Presses a button under a card row as a tap would.
    void Press(engine::Object* row, const std::string& path) {
        // The assertion leaves only this helper: the calling test is marked failed but goes on
        // after the press.
        auto* button = engine::FindComponent<engine::UIButton>(row, path);
        ASSERT_NE(button, nullptr) << path;
        button->Click();
    }
    // The 0.8 s between closing and showing lets the opening debounce run out; without it the
    // second opening could be refused.
    void Reopen() {
        book->OnCloseUI();
        At(Now() + 0.8f);
        book->OnShowUI();
        Step();
    }
    UINPCBook* book = nullptr;
};

TEST_F(NpcBook, CardsOfTheUnlockedNpcsInTableOrderWithTheirFoundFavourites) {
    // Fuchsia is unlocked before Coco on purpose, so that table order and unlock order give
    // different rows.
    save->SetUnlockNpcInfo(CharacterType::Fuchsia);
    save->SetUnlockNpcInfo(CharacterType::Coco);
    // Favourite 2 lands on the child "Food/01", because the children count from 00; "Food/00"
    // stays unfound and serves as the contrast.
    save->UnlockNpcFavor(CharacterType::Coco, 2);
    book->OnShowUI();
    Step();
    EXPECT_TRUE(book->IsShow());
    // Fatal, since Row(1) below would throw if the second row were absent.
    ASSERT_GE(book->dicNpcSlotInfo.size(), 2u);
    EXPECT_EQ(Row(0)->name, "00");
    EXPECT_EQ(Row(1)->name, "01");
    EXPECT_EQ(book->dicNpcSlotInfo.at(0).tableInfo->Type, CharacterType::Coco);  // card 4 comes before card 5
    EXPECT_EQ(book->dicNpcSlotInfo.at(1).tableInfo->Type, CharacterType::Fuchsia);
    EXPECT_EQ(engine::FindComponent<engine::UISprite>(Row(0), "icon")->spriteName, "coco");
    EXPECT_EQ(Text(Row(0), "name"), TableData::GetText(21004));
    auto* found = engine::FindComponent<engine::UISprite>(Row(0), "Food/01");
    auto* unfound = engine::FindComponent<engine::UISprite>(Row(0), "Food/00");
    EXPECT_EQ(found->spriteName, tables.GetItemDataFromID(200202)->Prefab);
    EXPECT_FLOAT_EQ(found->color.a, 1.0f);
    // An unfound favourite is still drawn, as a black shape at 0.35 opacity, rather than being
    // hidden.
    EXPECT_FLOAT_EQ(unfound->color.a, 0.35f);
    EXPECT_FLOAT_EQ(unfound->color.r, 0.0f);
    // Two cards are unlocked but one favourite is found, so the first number counts favourites and
    // not cards.
    EXPECT_EQ(Text(book->panel->object(), "labelCount"), "1/48");
    EXPECT_FALSE(book->inviteLetter->activeSelf());  // quest 95 not reached
    if (const char* dir = std::getenv("HW_SHOT_DIR")) {
        At(Now() + 0.6f);
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(engine::Drawing::SaveFrame((std::filesystem::path(dir) / "npc_book.png").string()));
    }

    // A card locked again is left out at the next opening; its row stays, hidden.
    for (auto& e : save->NpcInfoData.listNpcInfo)
        if (e.Type == CharacterType::Coco) e.bUnlock = false;
    // Rows are filled again from the top at each opening: Fuchsia moves from row 1 to row 0, and
    // row 1 loses her name for text 23 as well as being hidden.
    Reopen();
    EXPECT_EQ(book->dicNpcSlotInfo.at(0).tableInfo->Type, CharacterType::Fuchsia);
    EXPECT_FALSE(Row(1)->activeSelf());
    EXPECT_EQ(Text(Row(1), "name"), TableData::GetText(23));
}

TEST_F(NpcBook, LetterRefill) {
    struct Case {
        const char* name;
        int letters;
        double elapsed;  // seconds since the stamp
        int after;
        bool restamped;
        const char* time;  // the countdown after the refreshes, or null
    };
    // A letter takes 300 s, and the refill starts only once more than that has passed. 599 s holds
    // one whole interval, so 1 becomes 2, and the new stamp discards the other 299 s: the
    // countdown restarts at 05:00. 900 s holds three, so 2 would become 5 but stops at 3. A count
    // already at 3 or above is left alone, stamp included, so five letters are not cut down to
    // three.
    const Case cases[] = {
        {"299 s: the countdown", 1, 299, 1, false, "00 : 01"},
        {"300 s: not yet more", 1, 300, 1, false, "00 : 00"},
        {"599 s: one letter, the rest dropped", 1, 599, 2, true, "05 : 00"},
        {"900 s from none: three", 0, 900, 3, true, nullptr},
        {"900 s from two: capped at three", 2, 900, 3, true, nullptr},
        {"three letters: nothing counted", 3, 5000, 3, false, nullptr},
        {"five from an advert: nothing counted", 5, 5000, 5, false, nullptr},
    };
    ReachLetters();
    // Opened once for all cases: the same running refresh picks up each new count and stamp from
    // the save.
    book->OnShowUI();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        save->UserData.letterCount = c.letters;
        // The stamp is moved back instead of the clock forward, so the elapsed time is exact,
        // which the 299 s and 300 s cases depend on.
        const int64_t stamp = clock.NowTicks() - static_cast<int64_t>(c.elapsed * engine::kTicksPerSecond);
        save->UserData.lastLetterTime = stamp;
        StepSeconds(0.35f);  // a few refreshes; the wall clock stands still meanwhile
        EXPECT_EQ(save->UserData.letterCount, c.after);
        EXPECT_EQ(save->UserData.lastLetterTime != stamp, c.restamped);
        EXPECT_EQ(TimeShown(), c.after < 3);  // the countdown only below three
        if (c.time) EXPECT_EQ(LetterText("time"), c.time);
        if (c.restamped) EXPECT_EQ(LetterText("count"), std::to_string(c.after));
    }
}

TEST_F(NpcBook, TheFirstOpeningWithANeverStampedRefillFillsThree) {
    ReachLetters();
    // A stamp of 0 reads as a very long wait, so the refill reaches the cap at once.
    save->UserData.lastLetterTime = 0;
    book->OnShowUI();
    Step();
    EXPECT_TRUE(book->inviteLetter->activeSelf());
    // The label still shows the old count after one frame; the refill comes with the first timed
    // refresh, not with the opening itself.
    EXPECT_EQ(LetterText("count"), "0");
    StepSeconds(0.15f);
    EXPECT_EQ(save->UserData.letterCount, 3);
    EXPECT_EQ(LetterText("count"), "3");
    EXPECT_FALSE(TimeShown() && save->UserData.letterCount < 3);
}

TEST_F(NpcBook, TheLetterRoutineGoesOnAfterCloseAndIsNotStackedByReopening) {
    ReachLetters();
    save->UserData.letterCount = 0;
    save->UserData.lastLetterTime = clock.NowTicks();
    book->OnShowUI();
    Reopen();
    Reopen();
    book->OnCloseUI();
    // The clock moves only after the book is closed, so the letter can come only from a refresh
    // that runs while it is hidden. 301 s is just past one interval, which takes 0 to 1.
    clock.AdvanceSeconds(301);
    StepSeconds(0.15f);
    EXPECT_EQ(save->UserData.letterCount, 1);  // counted while closed, once
}

TEST_F(NpcBook, Invitation) {
    UICafe* cafe = Make("Cafe")->AddComponent<UICafe>();
    GameLoader* loader = Loader(SceneType::Forest, false);
    ReachLetters();
    save->SetUnlockNpcInfo(CharacterType::Coco);
    save->SetUnlockNpcInfo(CharacterType::Fuchsia);
    // Both characters have cards, but only Coco may visit; this makes Fuchsia's row 1 the refused
    // character below.
    save->CafeData.listAvailableCharacter = {CharacterType::Coco};
    book->OnShowUI();
    Step();
    save->UserData.letterCount = 0;
    save->UserData.lastLetterTime = clock.NowTicks();  // no refill during the test

    struct Case {
        const char* name;
        SceneType scene;
        int letters;
        int row;
        int caption;  // text id and strip, or 0 for the question
        int strip;
    };
    // Each case breaks one condition and meets the other two, so the caption shows which check
    // refused the invitation.
    const Case cases[] = {
        {"outside the cafe hall", SceneType::Forest, 1, 0, 2303, 1},
        {"no letter", SceneType::CafeRoom, 0, 0, 2301, 1},
        {"a character who may not visit", SceneType::CafeRoom, 1, 1, 2315, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loader->currentSceneType = c.scene;
        save->UserData.letterCount = c.letters;
        // Cleared so that the comparison sees only the captions of this press.
        captionLog->shown.clear();
        Press(Row(c.row), "Invite");
        Step(2);
        EXPECT_EQ(Captions({c.caption}), (std::vector<std::pair<int, int>>{{c.strip, c.caption}}));
        EXPECT_EQ(save->UserData.letterCount, c.letters);  // nothing spent
        EXPECT_FALSE(yesNo->panel->object()->activeSelf());
        At(Now() + 3);
    }

    // With a letter, in the hall, for a character who may come: the question, then the invitation.
    loader->currentSceneType = SceneType::CafeRoom;
    // Two letters, so that spending one can be told from emptying the count.
    save->UserData.letterCount = 2;
    Press(Row(0), "Invite");
    At(Now() + 0.7f);
    ASSERT_TRUE(yesNo->panel->object()->activeSelf());
    EXPECT_EQ(Text(yesNo->panel->object(), "label"), TableData::GetText(2302));
    yesNo->OnSelectYes();
    EXPECT_EQ(save->UserData.letterCount, 1);
    EXPECT_EQ(LetterText("count"), "1");
    EXPECT_EQ(cafe->inviteCharacterType, CharacterType::Coco);
    EXPECT_TRUE(UICafe::bInvitedCustomer);
    At(Now() + 0.6f);
    // The test never calls OnCloseUI here: accepting the invitation closes the book by itself.
    EXPECT_FALSE(book->IsShow());
}

TEST_F(NpcBook, FoodPopUpAutoCloseIsNotEatenByAnotherClose) {
    const float t0 = Now();
    book->OnShowFoodPopUp(3, 200602, true, 2.0f);
    // The lock is taken at the call, not when the pop-up appears, so input is already blocked
    // during the 2 s delay.
    EXPECT_TRUE(story->IsUILock());
    At(t0 + 1.9f);
    EXPECT_FALSE(book->foodPopUp->activeSelf());
    At(t0 + 2.1f);
    EXPECT_TRUE(book->foodPopUp->activeSelf());
    EXPECT_EQ(Text(book->foodPopUp.get(), "label"),
              engine::Format(TableData::GetText(45), TableData::GetText(tables.GetItemDataFromID(200602)->Name)));
    EXPECT_EQ(engine::FindComponent<engine::UISprite>(book->foodPopUp.get(), "icon")->spriteName, "jose");
    // The new-card pop-up closes 0.5 s before the automatic close: inside its 1 s debounce.
    book->OnShowNewPopUp(3);
    // The food pop-up closes itself at about t0 + 6.5 s, half a second after this accepted close.
    // If that automatic close obeyed the shared debounce it would be dropped, leaving the pop-up
    // open and the UI locked.
    At(t0 + 6.0f);
    book->OnCloseNewPopUp();
    At(t0 + 6.55f);
    EXPECT_FALSE(story->IsUILock());
    At(t0 + 7.1f);
    EXPECT_FALSE(book->foodPopUp->activeSelf());
    EXPECT_FALSE(book->popUp->activeSelf());
}

// An unknown NPC or item has to be turned away before the lock is taken, because no pop-up would
// be there to release it. The valid card 4 at the end shows that the refused calls do not block a
// later one.
TEST_F(NpcBook, PopUpsWithoutTheirRowsStayClosedAndUnlocked) {
    book->OnShowFoodPopUp(9999, 200602, true, 0);
    book->OnShowFoodPopUp(3, 1, true, 0);
    book->OnShowNewPopUp(9999);
    Step(3);
    EXPECT_FALSE(story->IsUILock());
    EXPECT_FALSE(book->foodPopUp->activeSelf());
    EXPECT_FALSE(book->popUp->activeSelf());
    book->OnShowNewPopUp(4);
    Step(2);
    EXPECT_TRUE(book->popUp->activeSelf());
    EXPECT_EQ(Text(book->popUp.get(), "label"), engine::Format(TableData::GetText(40), TableData::GetText(21004)));
}

TEST_F(NpcBook, ManualFoodPopUpCloseKeepsTheDebounce) {
    book->OnShowFoodPopUp(3, 200602, false, 0);
    At(Now() + 0.6f);
    book->OnCloseFoodPopUp();
    At(Now() + 0.6f);
    EXPECT_FALSE(book->foodPopUp->activeSelf());
    EXPECT_FALSE(story->IsUILock());
    book->OnShowFoodPopUp(3, 200602, false, 0);
    At(Now() + 0.2f);
    // Counted from the first opening, the accepted close is at 0.6 s and this one at 1.4 s, so
    // only 0.8 s lie between them. The refused close is dropped, not postponed: the pop-up is
    // still open and locked 0.6 s later.
    book->OnCloseFoodPopUp();  // within 1 s of the last accepted close
    At(Now() + 0.6f);
    EXPECT_TRUE(book->foodPopUp->activeSelf());
    EXPECT_TRUE(story->IsUILock());
}

TEST_F(NpcBook, ServingSceneCentresOnTheCustomerFromRowThreeOn) {
    Loader(SceneType::CafeRoomServing, false);
    for (CharacterType t : {CharacterType::Coco, CharacterType::Fuchsia, CharacterType::Jean, CharacterType::Anne,
                            CharacterType::Franky})
        save->SetUnlockNpcInfo(t);
    struct Case {
        CharacterType customer;
        bool centred;
    };
    for (const Case& c : {Case{CharacterType::Jean, false}, Case{CharacterType::Franky, true}}) {
        SCOPED_TRACE(engine::EnumName(c.customer));
        // Set before the opening, which is when the book looks up the customer to centre on.
        UICafe::curCharacterType = c.customer;
        engine::Object* list = book->scrollView->object();
        book->OnShowUI();
        Step();
        // Taken one frame after the opening, so that only the later scrolling counts as movement
        // and not the layout of the opening itself.
        const engine::Vec3 before = list->localPosition;
        StepSeconds(1.5f);
        EXPECT_EQ(list->localPosition.y != before.y, c.centred);
        book->OnCloseUI();
        // Lets the debounce pass, so that the next case's opening is accepted.
        At(Now() + 0.8f);
    }
}

}  // namespace
}  // namespace screentest
