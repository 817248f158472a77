// The store screen: opening and closing, the entries' question and yes, and
// the five payouts with their caps, captions, HUD refresh and the save they
// write at once.
//
// With HW_SHOT_DIR set, WatchedAdvertPaysAndShowsItsCaption also writes
// HW_SHOT_DIR/store_payout.png: the open store with the energy payout's caption.
#include <cstdlib>
#include <filesystem>

#include "engine/platform/Drawing.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "screens/AdvertTestSupport.h"
#include "screens/UICashShop.h"

namespace screentest {
namespace {

// Plays the store's handlers directly against a live scene and checks what they leave in the save,
// the captions and the stored records. SetUp takes the screen from its singleton once the base
// fixture has built the scene, and the tests then move the clock with At and Step, because
// opening, asking and captions all take time. The payouts are static and work on the save
// singleton, so they can be called with no screen at all. Buying takes the longer path: question,
// yes, advert, payout.
class CashShop : public GameTablesScreenTest {
protected:
    void SetUp() override {
        GameTablesScreenTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the lines below would run on an unfinished scene.
        if (HasFatalFailure()) return;
        shop = UICashShop::instance;
        ASSERT_NE(shop, nullptr);
    }
    bool Open() const { return shop->IsShow(); }
    // Gives an empty string when the popup has no label, so callers compare text and never
    // dereference null.
    std::string YesNoText() const {
        auto* label = engine::FindComponent<engine::UILabel>(yesNo->panel->object(), "label");
        return label ? label->text : "";
    }
    // Not owned. Destroying uiRoot takes the screen with it, so this pointer must not be used
    // after that.
    UICashShop* shop = nullptr;
};

TEST_F(CashShop, OpenAndCloseShareOneDebounce) {
    shop->ShowUI();  // within 0.75 s of the scene's start
    Step();
    EXPECT_FALSE(Open());
    At(1);
    shop->ShowUI();
    Step();
    EXPECT_TRUE(Open());
    EXPECT_FALSE(router->enabled());  // world taps off while open
    At(1.9f);
    shop->OnCloseUI();  // within 1 s of the open: ignored
    // Now 1.2 s after the open, so this close counts. Checking at 2.8 gives it 0.6 s to finish and
    // is still inside the 0.75 s that refuses the next ShowUI.
    At(2.2f);
    shop->OnCloseUI();
    At(2.8f);
    EXPECT_FALSE(Open());
    EXPECT_TRUE(router->enabled());
    shop->ShowUI();  // within 0.75 s of the close
    Step();
    EXPECT_FALSE(Open());
}

TEST_F(CashShop, EntryAsksAndItsYesRequestsTheAdvert) {
    MakeAdsManager();
    adverts.load = LocalAdverts::Load::Never;
    shop->OnBuyWood();
    At(0.8f);
    EXPECT_TRUE(yesNo->panel->object()->activeSelf());
    EXPECT_EQ(YesNoText(), TableData::GetText(2502));
    // The question alone must request nothing. The request is then recorded inside OnSelectYes
    // itself, so no step is needed before counting it.
    EXPECT_TRUE(adverts.loads.empty());
    yesNo->OnSelectYes();
    ASSERT_EQ(adverts.loads.size(), 1u);
    EXPECT_EQ(adverts.loads[0].adUnitId, ads->woodAdUnitId);
}

TEST_F(CashShop, PayoutsWithTheirCapsCaptionsAndSave) {
    struct Case {
        const char* name;
        void (*payout)();
        std::function<void(GameSaveData&)> before;
        std::function<bool(GameSaveData&)> after;
        int caption;
    };
    // Energy and wood start just under their limits, so a payout that ignored the cap would
    // overshoot: wood at 198 has to stop at 200. Letters end at 5 from either side, so a player
    // holding 7 loses two, while silver shows a plain gain of three.
    const Case cases[] = {
        {"energy up to its cap", &UICashShop::OnRewardEnergy, [](GameSaveData& s) { s.UserData.forestEnergy = 4990; },
         [](GameSaveData& s) { return s.UserData.forestEnergy == 5000; }, 2503},
        {"wood up to its cap", &UICashShop::OnRewardWood, [](GameSaveData& s) { s.UserData.wood = 198; },
         [](GameSaveData& s) { return s.UserData.wood == 200; }, 2504},
        {"letters 4 give 5", &UICashShop::OnRewaredLetter, [](GameSaveData& s) { s.UserData.letterCount = 4; },
         [](GameSaveData& s) { return s.UserData.letterCount == 5; }, 2505},
        {"letters above 5 fall to 5", &UICashShop::OnRewaredLetter, [](GameSaveData& s) { s.UserData.letterCount = 7; },
         [](GameSaveData& s) { return s.UserData.letterCount == 5; }, 2505},
        {"silver", &UICashShop::OnRewardSilver, [](GameSaveData& s) { s.UserData.silverCoin = 10; },
         [](GameSaveData& s) { return s.UserData.silverCoin == 13; }, 2510},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before(*save);
        // Two rows share caption 2505, so the log is emptied to keep the first from vouching for
        // the second.
        captionLog->shown.clear();
        c.payout();
        Step(2);
        EXPECT_TRUE(c.after(*save));
        EXPECT_EQ(Captions({c.caption}), (std::vector<std::pair<int, int>>{{2, c.caption}}));
        const nlohmann::json user = Stored("UserData");
        // The lookups below need a JSON object; a missing record ends the whole test here,
        // including the remaining rows.
        ASSERT_TRUE(user.is_object());
        EXPECT_EQ(user["forestEnergy"], save->UserData.forestEnergy);
        EXPECT_EQ(user["letterCount"], save->UserData.letterCount);
        EXPECT_EQ(user["wood"], save->UserData.wood);
        At(Now() + 2.5f);  // the caption closes
    }
}

TEST_F(CashShop, IceCreamAddsThreeAndShowsTheItemPopup) {
    UICashShop::OnRewaredBerryIceCream();
    EXPECT_EQ(save->GetItemCount(UICashShop::kIceCreamItem), 3);
    UICashShop::OnRewaredBerryIceCream();
    EXPECT_EQ(save->GetItemCount(UICashShop::kIceCreamItem), 6);  // the same entry grows
    // The counts change within the calls, but the board comes up later: still hidden before a
    // frame has run, shown by 0.6 s.
    EXPECT_FALSE(quest->itemBoard->activeSelf());
    At(Now() + 0.6f);
    EXPECT_TRUE(quest->itemBoard->activeSelf());
    EXPECT_TRUE(Stored("InventoryData").dump().find("201501") != std::string::npos);
}

TEST_F(CashShop, APayoutWithoutTheScreenOrTheHudStillReachesTheSave) {
    engine.Destroy(uiRoot);
    // The destroyed screen clears its instance by the next frame, so the check has to follow a
    // step.
    Step();
    ASSERT_EQ(UICashShop::instance, nullptr);
    UICashShop::OnRewardWood();
    EXPECT_EQ(save->UserData.wood, 5);
    EXPECT_EQ(Stored("UserData")["wood"], 5);
}

TEST_F(CashShop, NoSaveManagerPaysNothing) {
    engine.Destroy(save->object());
    Step();
    ASSERT_EQ(GameSaveData::instance, nullptr);
    UICashShop::OnRewardEnergy();
    UICashShop::OnRewaredBerryIceCream();
    // The same two frames in which the payout table sees its captions, so an empty log here means
    // none was raised.
    Step(2);
    EXPECT_TRUE(captionLog->shown.empty());
}

TEST_F(CashShop, WatchedAdvertPaysAndShowsItsCaption) {
    MakeAdsManager();
    adverts.show = LocalAdverts::Show::Complete;
    adverts.showSeconds = 1;
    At(1);
    shop->ShowUI();
    At(1.6f);
    shop->OnBuyEnergy();
    At(2.3f);
    yesNo->OnSelectYes();  // loaded 1 s later, shown, closed 1 s after that, paid 0.3 s later
    // The yes at 2.3 plus 1, 1 and 0.3 s puts the payout at 4.6, just before this check.
    At(4.7f);
    EXPECT_EQ(save->UserData.forestEnergy, 75);
    At(5.2f);  // the caption strip has faded in
    if (const char* dir = std::getenv("HW_SHOT_DIR")) {
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(engine::Drawing::SaveFrame((std::filesystem::path(dir) / "store_payout.png").string()));
    }
    EXPECT_TRUE(Open());
    EXPECT_EQ(Captions({2503}).back(), (std::pair<int, int>{2, 2503}));
}

}  // namespace
}  // namespace screentest
