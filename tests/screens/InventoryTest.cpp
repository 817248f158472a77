// The inventory on the game's template: slots numbered across kept rows, the
// texts of each tab, the debounces, the item info popup, and the harvest
// counter refreshed by the pick-up labels.
//
// With HW_SHOT_DIR set, SlotTapsOpenTheItemInfoOfFilledSlotsOnly also writes
// HW_SHOT_DIR/inventory_item_info.png: the inventory with an item's info open.
#include <string>
#include <vector>

#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "screens/ListScreenTest.h"
#include "screens/UIInventory.h"
#include "screens/UIItemCount.h"
#include "screens/UIItemInfo.h"

namespace {

// Builds on the list screen fixture and works through real button clicks, so the debounces and the
// wiring of the template are tested too.
class Inventory : public screentest::ListScreenTest {
protected:
    void SetUp() override {
        // The base comes first, because both instances are read from the scene that it sets up. A
        // failed ASSERT here keeps the test body from running with a null pointer.
        ListScreenTest::SetUp();
        inventory = UIInventory::instance;
        info = UIItemInfo::instance;
        ASSERT_TRUE(inventory && info);
    }
    // Slot numbers start at 0. Asking for a number that was never made throws from at() instead of
    // adding an empty entry.
    engine::Object* Slot(int number) const { return inventory->dicInventorySlotInfo.at(number).slotObject.get(); }
    std::string Text(int number, const char* child) const {
        return Slot(number)->Find(child)->GetComponent<engine::UILabel>()->text;
    }
    engine::UISprite* Icon(int number) const { return Slot(number)->Find("icon")->GetComponent<engine::UISprite>(); }
    void Tap(engine::Object* buttonObject) { buttonObject->GetComponent<engine::UIButton>()->Click(); }
    void Tab(const char* kind) { Tap(inventory->panel->object()->Find(std::string("Tabs/") + kind + "/button")); }
    bool InfoShown() const { return info->panel->object()->activeSelf(); }
    UIInventory* inventory = nullptr;
    UIItemInfo* info = nullptr;
};

TEST_F(Inventory, SlotsAreNumberedAcrossKeptRowsPerKind) {
    const size_t perRow = inventory->scrollItem->childCount();
    ASSERT_EQ(perRow, 5u);
    ASSERT_EQ(inventory->listReservedScrollItem.size(), 6u);  // the scene's row and five copies
    EXPECT_EQ(inventory->dicInventorySlotInfo.size(), 30u);
    // Item 110000 + i is held i times, so slot n shows the count n + 1 and a shifted slot is
    // noticed at once.
    for (int i = 1; i <= 32; ++i) save->AddItem(110000 + i, i);
    save->AddItem(120001, 4);
    save->AddItem(120002, 1);

    At(1);
    inventory->OnShowUI();
    // 32 ingredients need a seventh row; slot numbers run across the rows.
    ASSERT_EQ(inventory->listReservedScrollItem.size(), 7u);
    EXPECT_EQ(inventory->listReservedScrollItem[6]->name, "06");
    // With five slots in a row, slot 31 lies in row 31 / 5 = 6 and slot 7 in row 1. Seven rows
    // make 35 slots, so 32 to 34 stay spare.
    EXPECT_EQ(Slot(31)->parent()->name, "06");
    EXPECT_EQ(Slot(31)->name, "31");
    EXPECT_EQ(Slot(7)->parent()->name, "01");
    EXPECT_EQ(Text(0, "name"), "Ing 1");
    EXPECT_EQ(Text(0, "count"), "1");
    EXPECT_EQ(Text(31, "count"), "32");
    EXPECT_EQ(Icon(31)->spriteName, "ing_32");
    EXPECT_EQ(Icon(31)->width, 64);
    EXPECT_TRUE(Icon(31)->object()->activeSelf());
    EXPECT_FALSE(Icon(32)->object()->activeSelf());  // a spare slot
    EXPECT_EQ(Text(32, "name"), "");

    // Dishes: two slots filled, every other one cleared, the rows kept.
    Tab("Food");
    EXPECT_EQ(inventory->itemFilter, ItemType::Food);
    EXPECT_EQ(inventory->listReservedScrollItem.size(), 7u);
    EXPECT_EQ(Text(0, "name"), "Soup");
    EXPECT_EQ(Text(0, "count"), "4");
    EXPECT_EQ(Text(1, "name"), "Cake");
    EXPECT_EQ(Text(1, "count"), "");  // a single piece shows no count
    EXPECT_EQ(Icon(1)->width, 120);
    EXPECT_EQ(Text(2, "name"), "");
    EXPECT_FALSE(Icon(2)->object()->activeSelf());
    // Clearing a slot also empties its item, not only its texts, so a tap on it finds nothing to
    // open.
    EXPECT_FALSE(inventory->dicInventorySlotInfo.at(31).itemInfo.has_value());
    EXPECT_EQ(inventory->GetFoodSlotTransform(120002), Slot(1));
    // The ingredient is still held, but no slot of the Food tab shows it.
    EXPECT_EQ(inventory->GetFoodSlotTransform(110001), nullptr);
}

TEST_F(Inventory, TabsColourAndTheSelectedTabOnlyResetsTheList) {
    engine::Object* tabs = inventory->panel->object()->Find("Tabs");
    // Looks the sprite up on each call, so it returns the colour after the latest tab change.
    auto colour = [&](const char* kind) { return tabs->Find(kind)->GetComponent<engine::UISprite>()->color; };
    save->AddItem(120001, 1);
    At(1);
    inventory->OnShowUI();
    Tab("Food");
    EXPECT_EQ(colour("Food"), engine::Color(0.7f, 0.3f, 0.2f, 1));
    EXPECT_EQ(colour("Ingredient"), engine::Color(0.4f, 0.2f, 0.1f, 1));
    EXPECT_EQ(inventory->filterSprite.get(), tabs->Find("Food")->GetComponent<engine::UISprite>());

    engine::Object* list = inventory->scrollView->object();
    const engine::Vec3 top = list->localPosition;
    inventory->scrollView->MoveRelative({0, 300, 0});  // scrolled away
    // The new dish is in the save but must not appear: an empty slot 1 after the tap shows that
    // the list was not filled again.
    save->AddItem(120002, 1);
    Tab("Food");  // the same tab: no refill, the list back at its start
    EXPECT_EQ(Text(1, "name"), "");
    EXPECT_EQ(list->localPosition, top);
}

TEST_F(Inventory, OpeningAndClosingShareOneDebounce) {
    EXPECT_TRUE(router->enabled());
    inventory->OnShowUI();  // within the first 0.75 s of the scene
    EXPECT_FALSE(inventory->IsShow());
    At(1);
    inventory->OnShowUI();
    At(1.2f);
    inventory->OnShowUI();
    // The stamp is still that of the opening at 1 s, so an ignored call does not lengthen the
    // wait.
    EXPECT_FLOAT_EQ(inventory->buttonDelay, start + 1);
    EXPECT_TRUE(inventory->IsShow());
    EXPECT_FALSE(router->enabled());
    At(1.5f);
    // Closing checks the same stamp as opening: 0.5 s is less than the 0.75 s needed, while the
    // call at 2 s is a full second after it.
    inventory->OnCloseUI();  // 0.5 s after the opening
    EXPECT_FALSE(router->enabled());
    At(2);
    inventory->OnCloseUI();
    // The router, off while the inventory is open, is back on as soon as the close is accepted.
    EXPECT_TRUE(router->enabled());
    At(3);
    EXPECT_FALSE(inventory->IsShow());
}

TEST_F(Inventory, SlotTapsOpenTheItemInfoOfFilledSlotsOnly) {
    save->AddItem(110001, 2);
    save->AddItem(110002, 2);
    At(1);
    inventory->OnShowUI();
    At(2);
    Tap(Slot(5)->Find("button"));  // empty
    EXPECT_FALSE(InfoShown());
    At(2.6f);
    Tap(Slot(0)->Find("button"));
    At(2.9f);
    // The texts below must be those of slot 0; had this tap counted, they would name the second
    // item.
    Tap(Slot(1)->Find("button"));  // 0.3 s later: ignored
    ASSERT_TRUE(InfoShown());
    engine::Object* board = info->panel->object()->Find("Info");
    EXPECT_EQ(board->Find("name")->GetComponent<engine::UILabel>()->text, "Ing 1");
    EXPECT_EQ(board->Find("desc")->GetComponent<engine::UILabel>()->text, "A fine thing.");
    EXPECT_EQ(board->Find("icon")->GetComponent<engine::UISprite>()->spriteName, "ing_01");
    At(3.4f);
    Shot("inventory_item_info.png");
    info->OnCloseUI();
    At(4);
    EXPECT_FALSE(InfoShown());
}

TEST_F(Inventory, HarvestCounterFollowsThePickUpLabels) {
    UIItemCount* counter = UIItemCount::instance;
    ASSERT_NE(counter, nullptr);
    EXPECT_FALSE(counter->IsShowUI());
    save->AddItem(110003, 2);
    counter->ShowItemCountUI(110003);
    EXPECT_TRUE(counter->IsShowUI());
    EXPECT_EQ(counter->label->text, "2");
    EXPECT_EQ(counter->icon->spriteName, "ing_03");
    // Adding to the save is followed by a pick-up label, and it is the label that makes the
    // counter read again: 2 + 3 = 5.
    save->AddItem(110003, 3);
    labels->OnItemGet(nullptr, 110003, 3, {}, true);
    EXPECT_EQ(counter->label->text, "5");
    save->AddItem(110003, 1);
    labels->OnItemGet(nullptr, 999, 1, {}, true);  // no row: still refreshes
    // The counter keeps to item 110003, now 5 + 1 = 6, although the label was for another number.
    EXPECT_EQ(counter->label->text, "6");
}

}  // namespace
