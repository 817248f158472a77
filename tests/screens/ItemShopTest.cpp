// The shops on the game's template: the rows each shopkeeper lists, the
// purchase cases (enough, short by one in each currency, two costs in one
// currency, a capped stack, single pieces), the quest event of a closing, and
// the exchange's debounces and caption.
#include <string>
#include <vector>

#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "screens/ListScreenTest.h"
#include "screens/UIItemShop.h"
#include "screens/UIStoreExchange.h"

namespace {

// Tests drive the shop through Open and Buy, then read the outcome from the row objects, the save
// and the story's caption label. The scene clock counts here, because openings and closings too
// close together are refused.
class ItemShop : public screentest::ListScreenTest {
protected:
    // The base SetUp has to run first, since the shop instance is read after it. The clock then
    // stands at 1 s, and the exchange test counts on that when it expects a stamp of start + 1.
    void SetUp() override {
        ListScreenTest::SetUp();
        shop = UIItemShop::instance;
        ASSERT_NE(shop, nullptr);
        At(1);
    }
    // Takes the position in the shown list, not a store id: Row(0) of Coco's shop is store row 1.
    engine::Object* Row(int index) const { return shop->dicSlotInfo.at(index).slotObject.get(); }
    std::string Text(engine::Object* o, const char* path) const {
        return o->Find(path)->GetComponent<engine::UILabel>()->text;
    }
    // The shown rows' item names, in list order.
    std::vector<std::string> Listed() const {
        std::vector<std::string> out;
        // Slots left over from a longer list stay in the map with their objects switched off, so
        // the active check is what keeps an earlier shop's rows out of the result.
        for (const auto& [index, slot] : shop->dicSlotInfo)
            if (slot.slotObject->activeSelf()) out.push_back(Text(slot.slotObject.get(), "name"));
        return out;
    }
    // Moves the clock on a second first, so two openings in one test are at least a second apart,
    // and closing times are counted from here.
    void Open(StoreType type) {
        At(Now() + 1);
        shop->OnShowUI(type);
    }
    // Sets the chosen row directly and so skips the row's button and the yes/no question. The
    // caption is emptied first, so a text found afterwards comes from this purchase. A failed
    // ASSERT leaves this helper but not the test that called it.
    void Buy(int storeId) {
        shop->currentBuyInfo = tables.GetStoreInfoData().Find(storeId);
        ASSERT_NE(shop->currentBuyInfo, nullptr);
        TopCaption()->text = "";
        shop->OnBuyItem();
    }
    engine::UILabel* TopCaption() const { return story->captionTop->Find("label")->GetComponent<engine::UILabel>(); }
    // Sets the three amounts outright rather than adding to them, so what an earlier purchase left
    // over does not matter.
    void Wallet(int silver, int wood, int energy) {
        save->UserData.silverCoin = silver;
        save->UserData.wood = wood;
        save->UserData.forestEnergy = energy;
    }
    UIItemShop* shop = nullptr;
};

TEST_F(ItemShop, ListsTheShopsUnlockedRowsAndItsShopkeeper) {
    Open(StoreType::Coco);
    EXPECT_TRUE(shop->IsShow());
    EXPECT_FALSE(router->enabled());
    // Rows 7 (after quest 22) and 8 (after a story flag) are left out; row 9 moves up.
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Ing 1", "Ing 2", "Ing 3", "Cheese", "Ing 4", "Ing 5", "Ing 8"}));
    engine::Object* panel = shop->panel->object();
    EXPECT_EQ(Text(panel, "Talk/label"), "Welcome (Coco)");
    EXPECT_EQ(Text(panel, "Title/label"), "Coco's");
    auto* portrait = panel->Find("Talk/icon")->GetComponent<engine::UISprite>();
    EXPECT_EQ(portrait->spriteName, "coco");
    EXPECT_EQ(portrait->atlas, "Prefabs/UI/UI Character Atlas");

    // One cost fills "Need00"; two fill "Need01" and "Need02".
    engine::Object* one = Row(0);
    // The number of pieces is written with a space after the x, the price below without one.
    EXPECT_EQ(Text(one, "count"), "x 5");
    EXPECT_TRUE(one->Find("Need00")->activeSelf());
    EXPECT_FALSE(one->Find("Need01")->activeSelf());
    EXPECT_EQ(Text(one, "Need00/count"), "x10");
    EXPECT_EQ(one->Find("Need00/icon")->GetComponent<engine::UISprite>()->spriteName, "SilverCoin");
    engine::Object* two = Row(1);
    EXPECT_FALSE(two->Find("Need00")->activeSelf());
    // This row costs 3 wood and 4 forest energy; the purchase cases for store row 2 pay exactly
    // these amounts.
    EXPECT_EQ(two->Find("Need01/icon")->GetComponent<engine::UISprite>()->spriteName, "wood");
    EXPECT_EQ(two->Find("Need02/icon")->GetComponent<engine::UISprite>()->spriteName, "forestPoint");
    EXPECT_EQ(Text(two, "Need02/count"), "x4");

    shop->OnCloseUI();
    At(Now() + 1);
    save->UnlockSpecialEvent(SpecialEventType::Quest150_CrossRoad);
    Open(StoreType::Ruby);  // fewer rows: the rest are hidden, none destroyed
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Cake", "Ing 9", ""}));
    // Coco's seven slots are still in the map although Ruby lists three rows, so four of them are
    // hidden and ready for reuse.
    EXPECT_EQ(shop->dicSlotInfo.size(), 7u);
}

// All cases run against one open shop, so each sets up its own inventory and wallet. A refusal
// must leave the item count and all three currencies as they were.
TEST_F(ItemShop, PurchasesPayOnlyWhatTheyCanAfford) {
    Open(StoreType::Coco);
    // `row` is the id in the store table, not the position in the list. The amounts after a
    // purchase are written out in full, so a charge to the wrong currency shows up.
    struct Case {
        const char* what;
        int row;
        int silver, wood, energy;
        int held;               // of the row's item before
        bool bought;
        int silverAfter, woodAfter, energyAfter;
        const char* caption;
    };
    // Row 3 has two costs in silver that come to 11. With 10 in hand each cost alone could be
    // paid, so the refusal shows that they are added up before the check. Row 4 sells three pieces
    // into a stack of five: 2 + 3 = 5 fits, while 3 + 3 = 6 is refused and the silver stays.
    const Case cases[] = {
        {"exactly ten silver", 1, 10, 0, 0, 0, true, 0, 0, 0, ""},
        {"one silver short", 1, 9, 5, 5, 0, false, 9, 5, 5, "Too dear."},
        {"wood and energy", 2, 0, 3, 4, 0, true, 0, 0, 0, ""},
        {"one wood short", 2, 0, 2, 4, 0, false, 0, 2, 4, "Too dear."},
        {"one energy short", 2, 0, 3, 3, 0, false, 0, 3, 3, "Too dear."},
        {"two silver costs, eleven", 3, 11, 0, 0, 0, true, 0, 0, 0, ""},
        {"two silver costs, ten", 3, 10, 0, 0, 0, false, 10, 0, 0, "Too dear."},
        {"a stack of five holding three", 4, 5, 0, 0, 3, false, 5, 0, 0, "We can't carry any more of these."},
        {"a stack of five holding two", 4, 5, 0, 0, 2, true, 4, 0, 0, ""},
        {"free", 5, 0, 0, 0, 0, true, 0, 0, 0, ""},
        {"no currency but an amount", 6, 9, 9, 9, 0, false, 9, 9, 9, "Too dear."},
        {"an unknown cost kind", 12, 9, 9, 9, 0, false, 9, 9, 9, "Too dear."},
        {"no item row", 13, 9, 9, 9, 0, false, 9, 9, 9, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case must name a row that exists in the store table, because the row is read here
        // before Buy looks it up. For row 13 it is the item that is absent, not the store row.
        const StoreInfoRow* row = tables.GetStoreInfoData().Find(c.row);
        // Without this the pieces bought in the case before would count towards the stack and the
        // expected total.
        save->InventoryData.listItems.clear();
        if (c.held > 0) save->AddItem(row->ItemID, c.held);
        Wallet(c.silver, c.wood, c.energy);
        Buy(c.row);
        EXPECT_EQ(save->GetItemCount(row->ItemID), c.held + (c.bought ? row->ItemCount : 0));
        EXPECT_EQ(save->GetSilverCount(), c.silverAfter);
        EXPECT_EQ(save->GetWoodCount(), c.woodAfter);
        EXPECT_EQ(save->GetForestEnergy(), c.energyAfter);
        EXPECT_EQ(TopCaption()->text, c.caption);
    }
}

// A second purchase of a single piece is refused with the shop's own caption and costs nothing.
// Edward's rows hide the count and show a check mark once owned, while Ruby's row keeps its count.
TEST_F(ItemShop, SinglePiecesAreBoughtOnce) {
    Wallet(100, 0, 0);
    Open(StoreType::Edward);
    engine::Object* chair = Row(0);
    EXPECT_FALSE(chair->Find("count")->activeSelf());
    EXPECT_FALSE(chair->Find("check")->activeSelf());
    Buy(10);
    EXPECT_EQ(save->GetItemCount(140001), 1);
    EXPECT_TRUE(chair->Find("check")->activeSelf());  // refreshed in place
    Buy(10);
    EXPECT_EQ(TopCaption()->text, "Owned.");
    // One chair costs 5, so 100 - 5 = 95 after two attempts. Ruby's piece then costs 1 and leaves
    // 94.
    EXPECT_EQ(save->GetSilverCount(), 95);

    shop->OnCloseUI();
    Open(StoreType::Ruby);
    EXPECT_TRUE(Row(0)->Find("count")->activeSelf());
    Buy(11);
    Buy(11);
    EXPECT_EQ(TopCaption()->text, "Only one.");
    EXPECT_EQ(save->GetItemCount(120002), 1);
    EXPECT_EQ(save->GetSilverCount(), 94);
}

TEST_F(ItemShop, TheBuyButtonAsksAndYesBuysWithoutMovingTheList) {
    Wallet(20, 0, 0);
    Open(StoreType::Coco);
    engine::Object* list = shop->scrollView->object();
    shop->scrollView->MoveRelative({0, 120, 0});
    // A copy taken before the purchase. Buying refreshes the rows, and a refresh that also reset
    // the scroll position would make the last check differ.
    const engine::Vec3 scrolled = list->localPosition;
    Row(0)->Find("Buy")->GetComponent<engine::UIButton>()->Click();
    // The click just picks the row and asks. The item and the payment, 20 - 10 = 10 silver, follow
    // from the yes.
    EXPECT_EQ(shop->currentBuyInfo, tables.GetStoreInfoData().Find(1));
    At(Now() + 1);
    yesNo->OnSelectYes();
    EXPECT_EQ(save->GetItemCount(110001), 5);
    EXPECT_EQ(save->GetSilverCount(), 10);
    EXPECT_EQ(list->localPosition, scrolled);
}

TEST_F(ItemShop, ClosingRubysShopReportsItsQuestWhileInProgress) {
    Open(StoreType::Ruby);
    At(Now() + 0.5f);
    shop->OnCloseUI();  // within 0.75 s of the opening
    EXPECT_FALSE(router->enabled());
    // Now 1 s after the opening. The refused closing did not restart the 0.75 s wait, or this one,
    // 0.5 s after it, would be refused as well.
    At(Now() + 0.5f);
    shop->OnCloseUI();
    EXPECT_TRUE(router->enabled());
    // Leaves time for an event sent with a delay to arrive, so the empty value means that none was
    // sent.
    StepSeconds(2);
    EXPECT_EQ(save->GetQuestProgressValue(22), "");  // not in progress: nothing sent

    StartQuests({22});
    Open(StoreType::Ruby);
    At(Now() + 1);
    // Emptied just before the closing, so a code found later can come from nothing else.
    director->codes.clear();
    shop->OnCloseUI();
    StepSeconds(2);
    EXPECT_EQ(save->GetQuestProgressValue(22), "1");
    EXPECT_TRUE(director->codes.empty());  // the story script does not see it
}

TEST_F(ItemShop, TheExchangeAnswersOncePerSecondWithItsCaption) {
    UIStoreExchange* exchange = UIStoreExchange::instance;
    ASSERT_NE(exchange, nullptr);
    engine::UILabel* bottom = story->captionBottom->Find("label")->GetComponent<engine::UILabel>();
    exchange->OnShowUI();
    exchange->OnShowUI();  // within a second: ignored
    // The stamp holds the absolute time of the accepted opening, which SetUp put at start + 1.
    EXPECT_FLOAT_EQ(exchange->buttonDelay, start + 1);
    EXPECT_TRUE(exchange->listButtons[3]->activeSelf());
    EXPECT_EQ(exchange->listButtons[0]->localPosition, engine::Vec3(-300, -30, 0));
    EXPECT_EQ(exchange->bgSprite->width, 900);
    EXPECT_FALSE(router->enabled());
    EXPECT_FALSE(exchange->HasEnoughIngredient(IngredientType::Potato));

    // Answered in the same instant as the opening, so the opening's stamp does not hold back the
    // ingredient buttons.
    exchange->OnSelectPotato();
    EXPECT_EQ(bottom->text, "Not yet.");
    // Emptied so that an ignored press, which leaves the label alone, can be told from one that
    // writes the same text again.
    bottom->text = "";
    At(Now() + 0.5f);
    exchange->OnSelectFish();
    EXPECT_EQ(bottom->text, "");
    // Exactly 1 s after the potato press, which is enough. The fish press in between was ignored
    // although it was another button, so the ingredients share one stamp, and an ignored press
    // does not renew it.
    At(Now() + 0.5f);
    exchange->OnSelectFish();
    EXPECT_EQ(bottom->text, "Not yet.");
    exchange->OnCloseUI();
    EXPECT_TRUE(router->enabled());
}

}  // namespace
