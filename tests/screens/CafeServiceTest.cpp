// One whole cafe service and one cooking, played in process on the game's own
// scenes, screens, generators and story scripts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "core/GameLoader.h"
#include "core/GameSaveData.h"
#include "core/KM_GameManager.h"
#include "core/QuestTrigger.h"
#include "core/TableData.h"
#include "engine/base/Log.h"
#include "engine/platform/Drawing.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "screens/UICafe.h"
#include "screens/UINPCBook.h"
#include "screens/UICooking.h"
#include "screens/UIFoodSelect.h"
#include "screens/UIRecipeBook.h"
#include "screens/UIYesNoButton.h"
#include "story/UIStory.h"
#include "world/CafeTestSupport.h"
#include "world/Actor_Base.h"
#include "world/CafeRoomActorGenerator.h"
#include "world/CafeRoomRewardGenerator.h"
#include "world/CookingFoodGenerator.h"
#include "world/ServingFoodGenerator.h"

namespace {

using CT = CharacterType;

class CafeService : public cafetest::CafeSceneTest {
protected:
    // The player closes the line on show once its box is up and the tap debounce has passed.
    void CloseTalk() {
        ASSERT_TRUE(StepUntil([] { return UIStory::instance && UIStory::instance->IsTalking(); }, 12));
        StepSeconds(1);
        UIStory::instance->OnTouchTalkBox();
        ASSERT_TRUE(StepUntil([] { return !UIStory::instance->IsTalking(); }, 3));
    }
};

TEST_F(CafeService, OneWholeService) {
    Enter("CafeRoom");
    ASSERT_TRUE(save && UICafe::instance && CafeRoomActorGenerator::instance && UIYesNoButton::instance);
    save->AddCafeAvailableCharacter(CT::Coco);  // the only guest allowed
    save->AddItem(200101, 2);                   // two of Coco's favourites
    save->AddItem(200202, 2);
    const int silver = save->GetSilverCount();

    // Wait: the question, yes, the gauge; then Coco walks in.
    StepSeconds(1);
    UICafe::instance->OnStartWait();
    StepSeconds(0.6f);
    UIYesNoButton::instance->OnSelectYes();
    StepSeconds(4.5f);
    EXPECT_EQ(UICafe::curCharacterType, CT::Coco);
    EXPECT_EQ(save->GetLastVisitor(), CT::Coco);
    EXPECT_EQ(CopiesOf(CT::Coco), 1);

    // The order at the counter, the answer, and on to the serving scene.
    CloseTalk();
    CloseTalk();
    ASSERT_TRUE(StepUntil([] { return GameLoader::instance && GameLoader::instance->GetCurrentSceneType() == SceneType::CafeRoomServing && ServingFoodGenerator::instance; }, 8));
    Step();
    ASSERT_EQ(GameSaveData::instance, save);  // the save manager lives for the run
    UICafe* cafe = UICafe::instance;
    ASSERT_TRUE(cafe && UIFoodSelect::instance && CafeRoomActorGenerator::instance && CafeRoomRewardGenerator::instance);

    // The serving script seated Coco and opened the list and the gauges.
    EXPECT_EQ(CopiesOf(CT::Coco), 1);
    EXPECT_EQ(UIFoodSelect::instance->curSelectedMode, FoodSelectMode::RoomServe);
    StepSeconds(1);

    // Serve two dishes from the list.
    Click(UIFoodSelect::instance->GetFoodSlotInfo(0)->slotObject.get(), "button");
    StepSeconds(0.3f);
    Click(UIFoodSelect::instance->GetFoodSlotInfo(1)->slotObject.get(), "button");
    EXPECT_EQ(Count(200101), 1);
    EXPECT_EQ(Count(200202), 1);
    EXPECT_EQ(ServingFoodGenerator::instance->dicGeneratedFood.size(), 2u);
    EXPECT_FALSE(ServingFoodGenerator::instance->CanSelectFood());

    // Both were favourites found now: +4 each, and the card's reward twice.
    EXPECT_EQ(cafe->curFull, 10 + 12);
    EXPECT_EQ(cafe->curSatisfaction, 10 + 4 + 12 + 4);
    const NPCSaveInfo* coco = save->GetNpcInfoFromType(CT::Coco);
    ASSERT_NE(coco, nullptr);
    EXPECT_TRUE(coco->favor02 && coco->favor03);
    EXPECT_EQ(Count(100103), 4);
    EXPECT_TRUE(KM_GameData::s_bFoundNPCFavor);
    ASSERT_NE(UINPCBook::instance, nullptr);
    EXPECT_FALSE(UINPCBook::instance->foodPopUp->activeSelf());  // it shows 2 s after the find

    // The gauges rise toward the sums and the places free once eaten.
    StepSeconds(4);
    if (const char* dir = std::getenv("HW_SHOT_DIR")) {
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(engine::Drawing::SaveFrame((std::filesystem::path(dir) / "serving.png").string()));
    }
    EXPECT_TRUE(UINPCBook::instance->foodPopUp->activeSelf());  // the book's favourite-food pop-up
    EXPECT_NEAR(cafe->gaugeFull->fillAmount, 0.22f, 1e-4f);
    EXPECT_NEAR(cafe->gaugeSatisfaction->fillAmount, 0.30f, 1e-4f);
    EXPECT_TRUE(ServingFoodGenerator::instance->dicGeneratedFood.empty());

    // End from the menu: once.
    cafe->OnEndServing();
    EXPECT_TRUE(cafe->isServingEnd);
    EXPECT_FALSE(cafe->CanEatFood());
    cafe->OnEndServing();
    const float ratio = cafe->GetServingRatio();
    EXPECT_FLOAT_EQ(ratio, 0.3f);

    // The reply closes; the script pays the rewards, records the grade and goes back.
    const NPCCardRow* card = TableData::instance->GetNpcInfoFromCharacterType(CT::Coco);
    ASSERT_NE(card, nullptr);
    CloseTalk();
    EXPECT_EQ(save->GetSilverCount(), silver + card->RewardCount01);
    EXPECT_EQ(UICafe::lastRewardGrade, ServiceGrade::Normal);
    ASSERT_TRUE(StepUntil([] { return GameLoader::instance && !ServingFoodGenerator::instance && CafeRoomActorGenerator::instance && UICafe::instance; }, 8));

    // Leave: the hall's script lets Coco walk out; the found favourite reaches the tracker, the copy goes.
    ASSERT_NE(QuestTrigger::instance, nullptr);
    Step();
    EXPECT_EQ(CopiesOf(CT::Coco), 1);
    EXPECT_TRUE(UIStory::instance->IsUILock());
    StepSeconds(3);
    EXPECT_FALSE(KM_GameData::s_bFoundNPCFavor);
    EXPECT_FALSE(UIStory::instance->IsUILock());
    StepSeconds(3.5f);
    EXPECT_EQ(CopiesOf(CT::Coco), 0);
}

TEST_F(CafeService, OneCooking) {
    Enter("CafeCooking");
    UICooking* cooking = UICooking::instance;
    ASSERT_TRUE(save && cooking && CookingFoodGenerator::instance && UIRecipeBook::instance);
    save->ForceRefreshHunger(70);  // no bonus dish at 70
    save->AddItem(100101, 3);      // potatoes: the baked potato takes two
    ASSERT_FALSE(save->IsUnlockRecipe(200101));
    cooking->OnShowUI();
    StepSeconds(1.1f);

    engine::Object* panel = cooking->panel->object();
    Click(panel, "Potato/button");
    Click(panel, "Potato/button");
    EXPECT_EQ(cooking->dicIngredientInfo[IngredientType::Potato].usedCount, 2);
    EXPECT_EQ(panel->Find("Potato/count")->GetComponent<engine::UILabel>()->text, "+2");
    Click(panel, "Buttons/Make");

    EXPECT_EQ(Count(200101), 1);
    EXPECT_EQ(Count(100101), 1);
    EXPECT_EQ(cooking->dicIngredientInfo[IngredientType::Potato].usedCount, 0);
    EXPECT_FALSE(panel->Find("Potato/count")->activeSelf());
    cooking->OnRecipePin(200202);
    StepSeconds(0.6f);
    EXPECT_TRUE(save->IsUnlockRecipe(200101));
    EXPECT_TRUE(UIRecipeBook::instance->popUp->activeSelf());
    if (const char* dir = std::getenv("HW_SHOT_DIR")) {
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(engine::Drawing::SaveFrame((std::filesystem::path(dir) / "cooking.png").string()));
    }
    StepSeconds(4.5f);
    EXPECT_EQ(Count(200101), 1);  // the kitchen shows the dish; it adds none
}

}  // namespace
