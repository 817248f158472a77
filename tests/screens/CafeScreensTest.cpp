// The cooking, food-select, cafe and recipe-book screens on the game's own
// cafe scenes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "core/TableData.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/UICamera.h"
#include "engine/time/Random.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "screens/UICooking.h"
#include "screens/UIFoodSelect.h"
#include "screens/UIGameHUD.h"
#include "screens/UIRecipeBook.h"
#include "story/UICharacter.h"
#include "story/UIStory.h"
#include "world/CafeRoomActorGenerator.h"
#include "world/CafeTestSupport.h"
#include "world/EatingFoodGenerator.h"
#include "world/InputReceiver.h"

namespace {

using CT = CharacterType;
using IT = IngredientType;

// Fixture for tests that enter a cafe scene and then drive its screens through their singletons.
// The save outlives a scene, and some state here is static, so a test that enters scenes in a loop
// must reset what it depends on or compare against counts taken beforehand.
class CafeScreens : public cafetest::CafeSceneTest {
protected:
    // The cooking scene with every ingredient in store and the selection given.
    UICooking* Kitchen() {
        // Valid only after Enter has loaded the cooking scene. The pointer is handed on unchecked,
        // so callers assert it before the first use.
        UICooking* cooking = UICooking::instance;
        // This adds to the stock instead of setting it. A test that calls Kitchen once can rely on
        // 20 of each ingredient; one that calls it again in a loop finds the earlier rounds' stock
        // still there and has to work with differences.
        for (int id = 100101; id <= 100112; ++id) save->AddItem(id, 20);
        return cooking;
    }
    // Puts the counts straight into the pot, past the taps and their stock check. The reset comes
    // first because several selections run on one screen: without it the two potatoes of one case
    // would still be in the pot for the next, and an empty selection would not be empty.
    static void Select(UICooking* cooking, std::map<IT, int> selection) {
        cooking->OnReset();
        for (auto [type, n] : selection) cooking->dicIngredientInfo[type].usedCount = n;
    }
};

// ---------------------------------------------------------------- cooking

TEST_F(CafeScreens, CookingPicksByRecipe) {
    Enter("CafeCooking");
    UICooking* cooking = Kitchen();
    ASSERT_NE(cooking, nullptr);
    struct Case {
        const char* what;
        FoodGrade grade;
        std::map<IT, int> selection;
        int dish;  // 0: nothing is cooked
    };
    // The cases separate three rules: an exact match beats rows that are merely covered, a recipe
    // above the current grade is out, and a Special one is out even at Expert. The same fruits,
    // wheat and egg give nothing at Basic and 200304 at Expert, so the grade alone decides there.
    const Case cases[] = {
        {"two potatoes: the exact recipe, not the one-potato rows", FoodGrade::Basic, {{IT::Potato, 2}}, 200101},
        {"exact beans and carrots over the rows they also cover", FoodGrade::Basic, {{IT::Bean, 2}, {IT::Carrot, 2}}, 200603},
        {"carrots and a bean", FoodGrade::Basic, {{IT::Carrot, 2}, {IT::Bean, 1}}, 200202},
        {"an Expert recipe at Basic grade", FoodGrade::Basic, {{IT::Fruits, 2}, {IT::Wheat, 1}, {IT::Egg, 1}}, 0},
        {"the same at Expert grade", FoodGrade::Expert, {{IT::Fruits, 2}, {IT::Wheat, 1}, {IT::Egg, 1}}, 200304},
        {"a Special recipe is never reached", FoodGrade::Expert, {{IT::Fruits, 3}, {IT::Honey, 1}}, 0},
        {"nothing selected", FoodGrade::Basic, {}, 0},
        {"no recipe covered", FoodGrade::Basic, {{IT::Egg, 5}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set anew for every case, since the list goes up to Expert and back to Basic; a grade
        // left over from the previous row would change which recipes count.
        save->ChangeFoodGrade(c.grade);
        Select(cooking, c.selection);
        const FoodItemRow* dish = cooking->ChooseFood();
        // ChooseFood returns null when nothing can be cooked, which the table writes as dish 0.
        EXPECT_EQ(dish ? dish->ID : 0, c.dish);
    }
}

TEST_F(CafeScreens, CookingWeighsSeveralCandidates) {
    Enter("CafeCooking");
    UICooking* cooking = Kitchen();
    // Three beans and three carrots cover 200202 (25), 200602 (25) and 200603 (20) and match none.
    Select(cooking, {{IT::Bean, 3}, {IT::Carrot, 3}});
    std::map<int, int> picks;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        // Seeding twice with the same value lets the test foresee the draw: r is taken first, then
        // the generator is rewound so that ChooseFood draws the same number. This holds only while
        // its first draw is a Range(0, 70), 70 being the sum 25 + 25 + 20. Another random call
        // ahead of the pick would break the expectation.
        engine::Random::InitState(seed);
        const int r = engine::Random::Range(0, 70);
        engine::Random::InitState(seed);
        // Choosing neither empties the pot nor touches the selection, which is why one Select
        // serves all 300 rounds.
        const FoodItemRow* dish = cooking->ChooseFood();
        ASSERT_NE(dish, nullptr);
        // The first whose running sum is at least r: 0..25, 26..50, 51..69.
        EXPECT_EQ(dish->ID, r <= 25 ? 200202 : r <= 50 ? 200602 : 200603) << "r = " << r;
        ++picks[dish->ID];
    }
    // Makes sure the seeds really reached all three dishes; otherwise a branch of the expectation
    // above could go untested.
    EXPECT_EQ(picks.size(), 3u);

    // Units beyond the dish's counts stay selected.
    save->ForceRefreshHunger(70);
    // Cooks whichever dish the generator picks now, so the checks below hold for any of the three.
    // With 200603, which takes two beans and two carrots, one of each stays in the pot and the
    // store drops from 20 to 18: 20 - 18 equals 3 - 1.
    cooking->GenerateFood();
    const int beans = cooking->dicIngredientInfo[IT::Bean].usedCount;
    const int carrots = cooking->dicIngredientInfo[IT::Carrot].usedCount;
    EXPECT_GT(beans + carrots, 0);
    EXPECT_EQ(20 - Count(100106), 3 - beans);  // taken from the store exactly as from the pot
    EXPECT_EQ(20 - Count(100102), 3 - carrots);
}

TEST_F(CafeScreens, HungerBonusDish) {
    struct Case {
        int hunger;
        int minExtra, maxExtra;  // extra dishes over 100 cookings
    };
    // The bounds are ranges because the bonus is a matter of chance; only hunger 70 must give
    // exactly none. If the store gains 108 dishes over 100 cookings, 8 of them are extra.
    const Case cases[] = {{70, 0, 0}, {120, 1, 16}, {180, 10, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hunger);
        Enter("CafeCooking");
        UICooking* cooking = Kitchen();
        // A hundred cookings at two potatoes each need 200, far more than Kitchen puts in store.
        // The counts below are read after this, so the added stock does not enter the differences.
        save->AddItem(100101, 200);
        const int dishes = Count(200101), potatoes = Count(100101);  // the save outlives the scene
        // A fixed seed makes the number of bonus dishes the same on every run.
        engine::Random::InitState(7);
        save->ForceRefreshHunger(c.hunger);
        for (int i = 0; i < 100; ++i) {
            // Cooking takes the used units out of the pot, so the two potatoes have to be put back
            // each round.
            Select(cooking, {{IT::Potato, 2}});
            cooking->GenerateFood();
        }
        EXPECT_GE(Count(200101) - dishes - 100, c.minExtra);
        EXPECT_LE(Count(200101) - dishes - 100, c.maxExtra);
        EXPECT_EQ(potatoes - Count(100101), 200);  // the bonus dish uses nothing more
    }
}

TEST_F(CafeScreens, IngredientTapsAndTheNotEnoughLine) {
    Enter("CafeCooking");
    // Kitchen is left out on purpose: this test needs a nearly bare store, with one carrot and no
    // egg.
    UICooking* cooking = UICooking::instance;
    save->AddItem(100102, 1);  // one carrot
    cooking->OnShowUI();
    StepSeconds(1.2f);
    engine::Object* panel = cooking->panel->object();
    // The label colour tells stock from no stock: full brightness for the carrot, half for the
    // missing egg.
    EXPECT_EQ(panel->Find("Carrot")->GetComponent<engine::UILabel>()->color.r, 1.0f);
    EXPECT_EQ(panel->Find("Egg")->GetComponent<engine::UILabel>()->color.r, 0.5f);
    Click(panel, "Carrot/button");
    EXPECT_EQ(cooking->dicIngredientInfo[IT::Carrot].usedCount, 1);
    const float first = cooking->errorMessageDelay;
    Click(panel, "Carrot/button");  // all the carrots are in the pot
    EXPECT_EQ(cooking->dicIngredientInfo[IT::Carrot].usedCount, 1);
    EXPECT_GT(cooking->errorMessageDelay, first);
    const float said = cooking->errorMessageDelay;
    StepSeconds(0.5f);
    Click(panel, "Egg/button");  // within a second: no second line
    // The value is exactly what the refused carrot tap left: neither the half second nor the egg
    // tap moved it.
    EXPECT_EQ(cooking->errorMessageDelay, said);
    EXPECT_EQ(cooking->dicIngredientInfo[IT::Egg].usedCount, 0);
}

TEST_F(CafeScreens, PinnedRecipeShowsWhatIsKnown) {
    Enter("CafeCooking");
    UICooking* cooking = UICooking::instance;
    engine::Object* pin = cooking->pinInfo.get();
    ASSERT_NE(pin, nullptr);
    EXPECT_FALSE(pin->activeSelf());
    cooking->OnRecipePin(200304);  // Fruits 2 (hidden), Wheat 1 (hidden), Egg 1 (hidden)
    EXPECT_TRUE(pin->activeSelf());
    EXPECT_FALSE(pin->parent()->Find("Message")->activeSelf());
    // Looks the label up afresh on every call, so it reads the text after a refresh too. The path
    // adds one digit to a zero, so it fits slots 0 to 9.
    auto count = [&](int i) { return pin->Find("Ingredient/0" + std::to_string(i) + "/count")->GetComponent<engine::UILabel>()->text; };
    EXPECT_FLOAT_EQ(pin->Find("icon")->GetComponent<engine::UISprite>()->color.a, 0.4f);
    EXPECT_EQ(count(0), "?");
    // An unknown recipe hides the amounts but not which ingredients it takes.
    EXPECT_EQ(pin->Find("Ingredient/00")->GetComponent<engine::UISprite>()->spriteName, "fruits");
    // The recipe has three ingredients, so the fourth slot is switched off.
    EXPECT_FALSE(pin->Find("Ingredient/03")->activeSelf());
    save->UnlockRecipe(200304);
    cooking->RefreshRecipePin();
    EXPECT_EQ(count(0), "2");
    EXPECT_EQ(count(2), "1");
    EXPECT_FLOAT_EQ(pin->Find("icon")->GetComponent<engine::UISprite>()->color.a, 1.0f);
    cooking->OnRecipePin(999999);  // no rows: the pin stays
    EXPECT_EQ(cooking->curRecipePin, 200304);
}

// ---------------------------------------------------------------- food select

TEST_F(CafeScreens, FoodListEatsOnlyAcceptedDishes) {
    Enter("CafeRoomEat");
    UIFoodSelect* list = UIFoodSelect::instance;
    ASSERT_TRUE(list && EatingFoodGenerator::instance && UIGameHUD::instance);
    // A food item without a dish row: the table refuses it.
    TableData::instance->LoadDocument(JsonDataType::Item, R"({"listColumnInfo": [{"name": "ID", "dataType": "int"},
        {"name": "Name", "dataType": "int"}, {"name": "Type", "dataType": "int"}, {"name": "Grade", "dataType": "int"},
        {"name": "StackCount", "dataType": "int"}, {"name": "Prefab", "dataType": "string"}, {"name": "Desc", "dataType": "int"}],
        "listFieldInfo": [{"ID": 299999, "listData": ["299999", "3001", "2", "0", "0", "food_x", "3101"]}]})", "test");
    // Without this row the item could be missing from the list altogether, and the refusal below
    // would prove nothing.
    ASSERT_NE(TableData::instance->GetItemDataFromID(299999), nullptr);
    save->AddItem(299999, 1);
    save->AddItem(200101, 3);
    save->AddItem(200202, 1);

    const float statusX = UIGameHUD::instance->status->localPosition.x;
    list->OnShowUI(FoodSelectMode::RoomEat);
    // There are nine slots however few dishes are in store; the unused ones carry item 0.
    EXPECT_EQ(list->dicFoodSlotInfo.size(), 9u);
    EXPECT_EQ(list->GetFoodSlotInfo(0)->itemId, 299999);
    EXPECT_EQ(list->GetFoodSlotInfo(1)->itemId, 200101);
    EXPECT_EQ(list->GetFoodSlotInfo(3)->itemId, 0);
    EXPECT_FALSE(InputReceiver::instance->enabled());
    StepSeconds(1);

    engine::Object* refused = list->GetFoodSlotInfo(0)->slotObject.get();
    Click(refused, "button");
    EXPECT_EQ(Count(299999), 1);  // refused: it stays
    // Longer than the 0.2 s in which a further tap is ignored, so the next tap counts. Of the two
    // that follow, the first takes the stock from 3 to 2 and the second does nothing.
    StepSeconds(0.3f);
    Click(list->GetFoodSlotInfo(1)->slotObject.get(), "button");
    Click(list->GetFoodSlotInfo(1)->slotObject.get(), "button");  // within 0.2 s
    EXPECT_EQ(Count(200101), 2);
    EXPECT_EQ(list->GetFoodSlotInfo(1)->slotObject->Find("count")->GetComponent<engine::UILabel>()->text, "2");

    // The last unit leaves and the dishes after it move up.
    StepSeconds(0.3f);
    Click(list->GetFoodSlotInfo(2)->slotObject.get(), "button");
    EXPECT_EQ(Count(200202), 0);
    EXPECT_EQ(list->GetFoodSlotInfo(2)->itemId, 0);
    // Waits out the tap gap again, so that the refusal that follows comes from the full table and
    // not from tapping too soon.
    StepSeconds(0.3f);
    Click(list->GetFoodSlotInfo(1)->slotObject.get(), "button");  // two dishes on the table
    EXPECT_EQ(Count(200101), 2);

    // The scene's script opened the list at its start: a further opening
    // leaves the status bar where that first one put it.
    list->OnShowUI(FoodSelectMode::RoomEat);
    EXPECT_FLOAT_EQ(UIGameHUD::instance->status->localPosition.x, statusX);
}

// ---------------------------------------------------------------- cafe screen

TEST_F(CafeScreens, ServiceGradeByRatio) {
    // Each limit belongs to the higher grade: 0.2999 is still Bad while 0.3 is Normal, and
    // likewise at 0.7 and 0.9.
    const struct {
        float ratio;
        ServiceGrade grade;
    } cases[] = {{0, ServiceGrade::Bad},       {0.2999f, ServiceGrade::Bad},  {0.3f, ServiceGrade::Normal},
                 {0.6999f, ServiceGrade::Normal}, {0.7f, ServiceGrade::Good}, {0.9f, ServiceGrade::Excellent},
                 {1, ServiceGrade::Excellent}};
    for (const auto& c : cases) {
        UICafe::SetLastServiceGrade(c.ratio);
        EXPECT_EQ(UICafe::lastRewardGrade, c.grade) << c.ratio;
    }
    // Every ordered comparison with NaN is false, so the result depends on how the limits are
    // tested. This pins the top grade as the one left when no limit applies; rewriting the
    // comparisons the other way round would change it.
    UICafe::SetLastServiceGrade(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(UICafe::lastRewardGrade, ServiceGrade::Excellent);
}

TEST_F(CafeScreens, GaugesRiseAndTheServiceEndsOnce) {
    Enter("CafeRoomServing");
    UICafe* cafe = UICafe::instance;
    ASSERT_TRUE(cafe && cafe->gaugeFull && cafe->gaugeSatisfaction);
    UICafe::curCharacterType = CT::Coco;
    for (int item : {400101, 400103, 400104, 400106}) save->AddItem(item, 1);
    FoodItemRow dish;
    dish.ID = 200101;  // one of Coco's favourites
    dish.FoodValue = 20;
    dish.Full = 40;
    cafe->OnNPCEatFood(&dish, 2);
    // The dish's own 20 plus a bonus of 8. Both totals change at once, while the gauges catch up
    // later as fractions of 100: 28 becomes 0.28 and 40 becomes 0.4.
    EXPECT_EQ(cafe->curSatisfaction, 20 + 8);
    EXPECT_EQ(cafe->curFull, 40);
    StepSeconds(0.9f);
    EXPECT_FLOAT_EQ(cafe->gaugeFull->fillAmount, 0.01f);  // the pause before the rise
    StepSeconds(1.1f);
    // Two seconds in, one has gone on the pause and one on rising at about 0.2 per second. From
    // 0.01 to 0.4 takes just under two seconds, so the further two seconds below are enough to
    // finish.
    EXPECT_NEAR(cafe->gaugeFull->fillAmount, 0.01f + 0.2f, 0.02f);
    StepSeconds(2);
    EXPECT_NEAR(cafe->gaugeFull->fillAmount, 0.4f, 1e-4f);
    EXPECT_NEAR(cafe->gaugeSatisfaction->fillAmount, 0.28f, 1e-4f);
    EXPECT_TRUE(cafe->tsFull->activeSelf());  // far enough above the other marker
    EXPECT_EQ(cafe->tsSatisfaction->Find("label")->GetComponent<engine::UILabel>()->text, TableData::GetText(2304));

    EXPECT_TRUE(cafe->CanEatFood());
    // No step between the two meals: fullness goes from 40 to 80 and then over the limit, whatever
    // the gauges show at that moment.
    cafe->OnNPCEatFood(&dish, 2);
    cafe->OnNPCEatFood(&dish, 2);  // 120 fullness: capped, the end starts once
    EXPECT_EQ(cafe->curFull, 100);
    EXPECT_TRUE(cafe->isServingEnd);
    EXPECT_FALSE(cafe->CanEatFood());
    cafe->OnEndServing();  // after the gauges ended it: nothing
    EXPECT_TRUE(cafe->isServingEnd);
}

TEST_F(CafeScreens, VisitorPicks) {
    struct Case {
        const char* what;
        std::vector<CT> allowed, recent;
        int quest;      // a quest in progress, or 0
        CT invited;
        CT expected;    // None: nobody enters
    };
    // Every row leaves at most one possible guest, so the outcome does not hang on a random pick
    // and no seed is needed.
    const Case cases[] = {
        {"the one allowed guest who did not come lately", {CT::Coco, CT::Jean, CT::Anne}, {CT::Coco, CT::Jean}, 0, CT::None, CT::Anne},
        {"the staff's stand-ins stay away", {CT::Fuchsia, CT::Franky, CT::Daisy, CT::Jack}, {}, 120, CT::None, CT::Jack},
        {"the first guest is Jean", {CT::Coco}, {CT::Jean}, 12, CT::None, CT::Jean},
        {"an invitation wins over the tutorial", {CT::Coco}, {}, 12, CT::Ruby, CT::Ruby},
        {"an invited guest comes when all came lately", {CT::Coco}, {CT::Coco}, 0, CT::Edward, CT::Edward},
        {"nobody when all came lately", {CT::Coco}, {CT::Coco}, 0, CT::None, CT::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Enter("CafeRoom");
        save->ForceResetQuestData();  // the save outlives the scene
        save->ForceResetCafeData();
        // Static, so the guest of the previous case would otherwise still be there when nobody is
        // expected.
        UICafe::curCharacterType = CT::None;
        save->AddCafeAvailableCharacter(c.allowed);
        for (CT v : c.recent) save->OnEnterCafeVisitor(v);
        if (c.quest) {
            save->StartQuest(c.quest);
            ASSERT_TRUE(save->IsPlayingQuest(c.quest));
        }
        if (c.invited != CT::None) UICafe::instance->inviteCharacterType = c.invited;
        UICafe::instance->OnEnterNpc();
        EXPECT_EQ(UICafe::curCharacterType, c.expected);
        EXPECT_EQ(CafeRoomActorGenerator::instance->currentActorType, c.expected);
        // The invitation is used up by the entry, so it cannot bring the same guest a second time.
        EXPECT_EQ(UICafe::instance->inviteCharacterType, CT::None);
        // In that case Jean was already noted as a recent visitor and is not among the allowed
        // guests. She comes all the same, and the list still names her once.
        if (c.quest == 12 && c.invited == CT::None) EXPECT_EQ(save->CafeData.listLastVisitor, std::vector<CT>{CT::Jean});
    }
}

TEST_F(CafeScreens, InvitationWaitsThenBringsTheGuest) {
    Enter("CafeRoom");
    save->AddCafeAvailableCharacter(CT::Coco);
    UICafe::instance->OnInviteCharacter(CT::Baron);
    EXPECT_TRUE(UICafe::bInvitedCustomer);
    StepSeconds(1);
    EXPECT_TRUE(UICafe::instance->IsWaiting());
    // Together with the second above this makes 4.2 s without a guest; at 4.5 s the guest is in.
    // Baron was never made available, only Coco was, so the invitation alone brings him.
    StepSeconds(3.2f);
    EXPECT_EQ(UICafe::curCharacterType, CT::None);
    StepSeconds(0.3f);
    EXPECT_EQ(UICafe::curCharacterType, CT::Baron);
    // The flag outlasts the arrival and is cleared only by the reset below.
    EXPECT_TRUE(UICafe::bInvitedCustomer);
    UICafe::instance->ResetInvite();
    EXPECT_FALSE(UICafe::bInvitedCustomer);
}

// ---------------------------------------------------------------- recipe book

TEST_F(CafeScreens, RecipeBookRowsByTabAndTutorial) {
    Enter("CafeCooking");
    UIRecipeBook* book = UIRecipeBook::instance;
    ASSERT_NE(book, nullptr);
    engine::Object* panel = book->panel->object();
    // Counts visible rows, because the size of the map says nothing about that: rows a tab does
    // not need stay in it, switched off.
    auto shown = [&] {
        int n = 0;
        for (auto& [index, slot] : book->dicFoodSlotInfo)
            if (slot.slotObject->activeSelf()) ++n;
        return n;
    };
    save->ChangeFoodGrade(FoodGrade::Expert);
    StepSeconds(1);
    book->OnShowUI();
    EXPECT_EQ(shown(), 5);  // the Basic dishes, in table order
    EXPECT_EQ(book->dicFoodSlotInfo.at(0).itemInfo->ID, 200101);
    EXPECT_EQ(book->dicFoodSlotInfo.at(4).itemInfo->ID, 200603);
    EXPECT_TRUE(panel->Find("Category/Expert")->activeSelf());
    EXPECT_FALSE(panel->Find("Category/Master")->activeSelf());
    EXPECT_TRUE(panel->Find("LabelCooking")->activeSelf());

    engine::Object* expert = panel->Find("Category/Expert");
    Click(expert, "button");
    EXPECT_EQ(book->filterType, FoodGrade::Expert);
    EXPECT_EQ(shown(), 1);  // the other rows are hidden, not removed
    EXPECT_EQ(book->dicFoodSlotInfo.size(), 5u);
    EXPECT_EQ(book->categoryItem.get(), expert);

    // Picked within 0.75 s of the opening: pinned, and the book stays open.
    Click(book->GetRecipeSlotObject(0), "button");
    // Row 0 is reused by the tabs: it held 200101 under Basic and holds 200304 under Expert.
    EXPECT_EQ(UICooking::instance->curRecipePin, 200304);
    EXPECT_TRUE(book->IsShow());
    StepSeconds(1);
    book->OnCloseUI();
    StepSeconds(1);
    EXPECT_FALSE(book->IsShow());

    // The cooking tutorial: only its recipe, under its own tab.
    book->OnShowTutorialList();
    book->DisableGuideLabel();
    book->OnShowUI();
    // The tutorial's recipe is a Basic one, so no row shows until that tab is picked.
    EXPECT_EQ(shown(), 0);
    EXPECT_FALSE(panel->Find("LabelCooking")->activeSelf());
    Click(panel->Find("Category/Basic"), "button");
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(book->dicFoodSlotInfo.at(0).itemInfo->ID, book->TutorialItemID);
}

// The cooking tutorial talks over the open book and points at its first row:
// the book sits above the cooking screen and below the dialogue panel.
TEST_F(CafeScreens, RecipeBookSitsBetweenTheCookingScreenAndTheDialogue) {
    Enter("CafeCooking");
    UIRecipeBook* book = UIRecipeBook::instance;
    UIStory* story = UIStory::instance;
    ASSERT_TRUE(book && story);
    StepSeconds(1);
    book->OnShowUI();
    StepSeconds(1);
    // Casts a ray at the target's position through the camera that belongs to it, then climbs from
    // whatever was hit towards the root. A hit on a child thus counts as a hit on the target, and
    // a hit on nothing counts as a miss.
    auto hitOn = [](engine::Object* target) {
        engine::Object* hit = engine::UICamera::Raycast(engine::UICamera::ForObject(target)->WorldToScreen(target->position()));
        while (hit && hit != target) hit = hit->parent();
        return hit == target;
    };
    engine::Object* row = book->GetRecipeSlotObject(0);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(hitOn(row->Find("button")));

    story->ShowTalk(102112, nullptr, 0, CharacterType::None, false, -1);
    StepSeconds(1);
    ASSERT_TRUE(story->IsTalking());
    // The book is still open here, so the dialogue board can be hit only if it lies above it.
    EXPECT_TRUE(hitOn(story->talkBoard.get()));
}

TEST_F(CafeScreens, RecipeRowsDoNotPinOutsideTheKitchen) {
    Enter("CafeRoom");
    UIRecipeBook* book = UIRecipeBook::instance;
    ASSERT_NE(book, nullptr);
    StepSeconds(1);
    book->OnShowUI();
    // Past the 0.75 s in which a pick leaves the book open anyway, so the book staying open shows
    // that the tap itself did nothing here.
    StepSeconds(1);
    Click(book->GetRecipeSlotObject(0), "button");
    EXPECT_TRUE(book->IsShow());
}

}  // namespace
