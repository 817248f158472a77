// Inventory, currencies, hunger, rest, letters, stamps and unlocks.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/SaveTestSupport.h"

using savetest::SaveTest;
using Calls = std::vector<std::string>;

// The stack of 100101 holds 5, so 4 and then 3 end at 5, while the tracker still hears the asked 3
// and not the 1 that fitted.
TEST_F(SaveTest, AddItemCapsAtTheStackAndReportsTheAskedCount) {
    GameSaveData* s = Boot();
    savetest::TrackerListener* tracker = AddTracker();
    s->AddItem(100101, 4);
    s->AddItem(100101, 3);
    EXPECT_EQ(s->GetItemCount(100101), 5);
    // Emptying the list makes the next add take the path that creates an entry, not the one that
    // raises a count.
    s->InventoryData.listItems.clear();
    s->AddItem(100101, 7);  // a new entry is capped too
    EXPECT_EQ(s->GetItemCount(100101), 5);
    s->AddItem(100102, 1000);  // no cap
    // 1000 is already held, so a plain int sum would overflow; the count stops at INT_MAX.
    s->AddItem(100102, INT_MAX);
    EXPECT_EQ(s->GetItemCount(100102), INT_MAX);
    s->AddItem(555, 1);  // no row: nothing at all
    EXPECT_EQ(tracker->calls, (Calls{"OnAddItem 100101 4", "OnAddItem 100101 3", "OnAddItem 100101 7",
                                     "OnAddItem 100102 1000", "OnAddItem 100102 2147483647"}));
    EXPECT_EQ(s->InventoryData.listItems.size(), 2u);

    // Without the tables no item has a row, so even 200101, which the other tests can add, is
    // ignored.
    TableData::instance = nullptr;
    s->AddItem(200101, 1);
    EXPECT_EQ(s->GetItemCount(200101), 0);
}

// Zero and negative counts are dropped before an entry is made or the tracker is called, and a
// negative add can't be used to take items away.
TEST_F(SaveTest, AddItemOfNothingMakesNoEntry) {
    GameSaveData* s = Boot();
    savetest::TrackerListener* tracker = AddTracker();
    for (int count : {0, -1, INT_MIN}) s->AddItem(200101, count);
    EXPECT_TRUE(s->InventoryData.listItems.empty());
    s->AddItem(200101, 2);
    s->AddItem(200101, -5);
    EXPECT_EQ(s->GetItemCount(200101), 2);
    EXPECT_EQ(tracker->calls, Calls{"OnAddItem 200101 2"});
}

TEST_F(SaveTest, RemoveItem) {
    GameSaveData* s = Boot();
    savetest::TrackerListener* tracker = AddTracker();
    s->AddItem(100102, 4);
    s->AddItem(200101, 9);
    s->RemoveItem(200101, 2);
    EXPECT_EQ(s->GetItemCount(200101), 7);
    // Removing 10 of 4 stops at 0 and drops the entry, while the tracker is told the full 10.
    s->RemoveItem(100102, 10);
    EXPECT_EQ(s->GetItemCount(100102), 0);
    ASSERT_EQ(s->InventoryData.listItems.size(), 1u);  // the empty entry left the list
    s->RemoveItem(100101, 1);  // not held
    // Taking away a negative count adds: 7 minus INT_MIN is beyond int, so the result is held at
    // INT_MAX.
    s->RemoveItem(200101, INT_MIN);  // never overflows
    EXPECT_EQ(s->GetItemCount(200101), INT_MAX);
    s->RemoveItem(200101, INT_MAX);
    EXPECT_TRUE(s->InventoryData.listItems.empty());
    // Every removal is reported with the asked count, even for an item that isn't held.
    EXPECT_EQ(tracker->calls, (Calls{"OnAddItem 100102 4", "OnAddItem 200101 9", "OnRemoveItem 200101 2",
                                     "OnRemoveItem 100102 10", "OnRemoveItem 100101 1",
                                     "OnRemoveItem 200101 -2147483648", "OnRemoveItem 200101 2147483647"}));
}

TEST_F(SaveTest, CurrenciesAreCappedAndFloored) {
    GameSaveData* s = Boot();
    savetest::TrackerListener* tracker = AddTracker();
    // Silver and wood are capped at 200: 180 plus 50 gives 200, and using 250 stops at 0.
    s->UserData.silverCoin = 180;
    s->OnAddSilverCoin(50);
    EXPECT_EQ(s->GetSilverCount(), 200);
    s->OnUseSilverCoin(250);
    EXPECT_EQ(s->GetSilverCount(), 0);
    s->OnAddWood(150);
    s->OnAddWood(INT_MAX);
    EXPECT_EQ(s->GetWoodCount(), 200);
    // Using wood is bounded by int alone, not by the cap of 200 that adding applies, so this ends
    // at INT_MAX.
    s->OnUseWood(INT_MIN);  // an odd amount never overflows
    EXPECT_EQ(s->GetWoodCount(), INT_MAX);
    // Forest energy has its own cap: 4990 plus 20 would be 5010 and ends at 5000.
    s->OnAddForestEnergy(4990);
    s->OnAddForestEnergy(20);
    EXPECT_EQ(s->GetForestEnergy(), 5000);
    s->OnUseForestEnergy(1200);
    EXPECT_EQ(s->GetForestEnergy(), 3800);
    // Of the calls above only the silver and wood gains reach the tracker; uses and forest energy
    // leave no entry.
    EXPECT_EQ(tracker->calls, (Calls{"OnAddSilver 50", "OnAddWood 150", "OnAddWood 2147483647"}));
}

TEST_F(SaveTest, EatingAndRest) {
    GameSaveData* s = Boot();
    savetest::HudListener* hud = AddHud();
    FoodItemRow food;
    food.FoodValue = 30;
    s->UserData.hunger = 150;
    s->OnEatFood(&food);
    EXPECT_EQ(s->UserData.hunger, 200);
    s->OnEatFood(nullptr);
    // The single update comes from the real food; a null food changes nothing and doesn't notify
    // the HUD.
    EXPECT_EQ(hud->conditionUpdates, 1);

    struct Case {
        int hunger, after;
    };
    // A rest adds 30, then holds the result between 100 and 120, but never lowers hunger. So 50
    // gives 80 and is raised to 100, 95 gives 125 and is cut to 120, and 130 stays.
    const Case cases[] = {{50, 100}, {70, 100}, {80, 110}, {89, 119}, {90, 120}, {95, 120}, {119, 120}, {120, 120}, {130, 130}};
    for (const Case& c : cases) {
        s->UserData.hunger = c.hunger;
        // Moving the clock gives each rest a new stamp, which shows that the time is stored even
        // when hunger doesn't change.
        clock.AdvanceSeconds(1);
        s->OnRoomRest();
        EXPECT_EQ(s->UserData.hunger, c.after) << c.hunger;
        EXPECT_EQ(s->GetLastRestTime(), clock.ticks);
    }
    // Seven animations for nine rests: 120 and 130 gained nothing, so none was played for them.
    EXPECT_EQ(hud->animations, (std::vector<int>{100, 100, 110, 119, 120, 120, 120}));
    s->UserData.hunger = 60;
    s->OnForestRest();
    EXPECT_EQ(s->UserData.hunger, 100);
    s->ForceRefreshHunger(250);  // not limited
    EXPECT_EQ(s->UserData.hunger, 250);
    s->ForceResetRest();
    EXPECT_EQ(s->GetLastRestTime(), 0);
}

TEST_F(SaveTest, LettersStampsAndUnlocks) {
    GameSaveData* s = Boot();
    s->UserData.letterCount = 4;
    // The second argument is the cap for this call: 4 plus 3 is held at 5. Without it the cap is
    // 3, so the next call lowers 5 to 3.
    s->OnIncreaseLetter(3, 5);
    EXPECT_EQ(s->GetLetterCount(), 5);
    s->OnIncreaseLetter(1);  // above the refill cap falls to it
    EXPECT_EQ(s->GetLetterCount(), 3);
    s->UserData.letterCount = 2;
    s->OnIncreaseLetter(1);
    EXPECT_EQ(s->GetLetterCount(), 3);
    // Five uses of three letters: the count stops at 0.
    for (int i = 0; i < 5; ++i) s->OnUseLetter();
    EXPECT_EQ(s->GetLetterCount(), 0);

    // Letters and mushrooms are stamped at one moment, honey and wood ten seconds later, so a
    // stamp written to the wrong field would show.
    clock.AdvanceSeconds(10);
    s->OnRefreshLetterTime();
    s->OnGatherMushroom();
    clock.AdvanceSeconds(10);
    s->OnGatherHoney();
    s->OnGatherWood();
    EXPECT_EQ(s->GetLastLetterTime(), s->GetLastMushroomTime());
    EXPECT_EQ(s->GetLastHoneyTime(), clock.ticks);
    EXPECT_EQ(s->GetLastWoodTime(), clock.ticks);
    s->ForceResetLetterTime();
    s->ForceResetMushroomTime();
    s->ForceResetHoneyTime();
    s->ForceResetWoodTime();
    EXPECT_EQ(s->GetLastLetterTime() + s->GetLastMushroomTime() + s->GetLastHoneyTime() + s->GetLastWoodTime(), 0);

    s->ChangeFoodGrade(FoodGrade::Master);
    s->ChangeFoodGrade(FoodGrade::Expert);  // not compared with the old grade
    EXPECT_EQ(s->UserData.curFoodGrade, FoodGrade::Expert);
    s->UnlockShorcut(ShortcutType::Inventory);
    s->UnlockShorcut(ShortcutType::Home);
    s->UnlockShorcut(ShortcutType::Inventory);
    // Unlocking a menu twice keeps one entry, and the list stays in the order of unlocking.
    EXPECT_EQ(s->UserData.listUnlockedMenu, (std::vector<ShortcutType>{ShortcutType::Inventory, ShortcutType::Home}));
    EXPECT_TRUE(s->IsUnlockShorcut(ShortcutType::Home));
    EXPECT_FALSE(s->IsUnlockShorcut(ShortcutType::Store));
    s->UnlockRecipe(200101);
    s->UnlockRecipe(200101);
    s->UnlockRecipe(200102);
    EXPECT_EQ(s->GetUnlockRecipeCount(), 2);
    EXPECT_TRUE(s->IsUnlockRecipe(200102));
    EXPECT_FALSE(s->IsUnlockRecipe(200103));
}

TEST_F(SaveTest, ForestLevel) {
    GameSaveData* s = Boot();
    EXPECT_EQ(s->GetForestLevel(), 1);
    ASSERT_NE(s->GetCurrentForestUpgradeTable(), nullptr);
    s->OnAddForestEXP(40);
    // Level 1 needs 100 experience, so 40 gives a ratio of 0.4, and an upgrade is refused until
    // the ratio is full.
    EXPECT_FLOAT_EQ(s->GetForestExpRatio(), 0.4f);
    s->OnUpgradeForest();  // not full yet
    EXPECT_EQ(s->GetForestLevel(), 1);
    // Experience stops at what the level needs: 540 becomes 100, and the surplus isn't carried
    // into level 2.
    s->OnAddForestEXP(500);
    EXPECT_EQ(s->GetCurrentForestEXP(), 100);
    s->OnUpgradeForest();
    EXPECT_EQ(s->GetForestLevel(), 2);
    EXPECT_EQ(s->GetCurrentForestEXP(), 0);
    // Level 2 needs no experience: no ratio, so no further upgrade.
    EXPECT_EQ(s->GetForestExpRatio(), 0.0f);
    s->OnUpgradeForest();
    EXPECT_EQ(s->GetForestLevel(), 2);
    // Forcing the level skips the check for a table row, so the getters have to cope with a level
    // that has none.
    s->ForceForestLevel(4);  // no row: no experience to gain
    s->OnAddForestEXP(10);
    EXPECT_EQ(s->GetCurrentForestEXP(), 0);
    EXPECT_EQ(s->GetCurrentForestUpgradeTable(), nullptr);
    // The getter hands out the member itself, not a copy.
    EXPECT_EQ(&s->GetForestUpgradeData(), &s->ForestUpgradeData);
    TableData::instance = nullptr;
    EXPECT_EQ(s->GetForestExpRatio(), 0.0f);
}
