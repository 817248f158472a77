// The cafe's customers, rewards and dish props on the game's own cafe scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/GameLoader.h"
#include "core/QuestTrigger.h"
#include "core/TableData.h"
#include "engine/audio/Audio.h"
#include "engine/base/Enum.h"
#include "engine/base/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/store/Settings.h"
#include "story/UICharacter.h"
#include "story/UIStory.h"
#include "world/CafeRoomActorGenerator.h"
#include "world/CafeRoomRewardGenerator.h"
#include "world/CafeTestSupport.h"
#include "world/CookingFoodGenerator.h"
#include "world/CookingIngredientGenerator.h"
#include "world/EatingFoodGenerator.h"
#include "world/ServingFoodGenerator.h"
#include "world/TimeDestroyer.h"

namespace {

using CT = CharacterType;

// Plays the cafe's scenes from the game's content and drives their generators through the static
// instances, reading the results from the save, the story and cafe screens, the log and the
// recorded sounds. Enter() has to come first in a test, because it loads the scene, runs its first
// frame and sets the save pointer. The tests go from customers arriving and leaving, through
// furniture and rewards, to dishes served, eaten and cooked. Delays are often checked from both
// sides, shortly before and shortly after the expected moment.
class CafeRoom : public cafetest::CafeSceneTest {
protected:
    // Start time of the last recorded play of `clip` at or after `from`; -1 for none.
    static double PlayedAt(const std::string& clip, double from = 0) {
        // Records are not cleared between cases, so a caller passes its own start time to leave
        // out plays from an earlier one.
        double at = -1;
        for (const engine::Audio::PlayRecord& r : engine::Audio::Recorded())
            if (r.clip == clip && r.time >= from) at = r.time;
        return at;
    }
    // A character without cafe lines or a card, as a visitor template of the generator.
    void AddTemplate(const char* resource) {
        engine::Object* o = engine::Prefabs::Instantiate(resource, CafeRoomActorGenerator::instance->object());
        ASSERT_NE(o, nullptr);
        // Switched off like the scene's own templates, so the searches over active characters do
        // not count it as a customer. The assertion above ends only this helper, not the test that
        // called it.
        o->SetActive(false);
        CafeRoomActorGenerator::instance->listActor.emplace_back(o->GetComponent<Actor_Base>());
    }
};

// Every character who may visit has its lines, its card and a template in both cafe scenes.
TEST_F(CafeRoom, EveryVisitorHasLinesCardAndTemplate) {
    for (const char* scene : {"CafeRoom", "CafeRoomServing"}) {
        SCOPED_TRACE(scene);
        Enter(scene);
        const CafeRoomActorGenerator* generator = CafeRoomActorGenerator::instance;
        ASSERT_NE(generator, nullptr);
        // Goes through the enum by value, so a character placed between these two needs lines, a
        // card and a template as well.
        for (int v = static_cast<int>(CT::Coco); v <= static_cast<int>(CT::Zoredo); ++v) {
            const auto type = static_cast<CT>(v);
            SCOPED_TRACE(engine::EnumName(type));
            EXPECT_NE(TableData::instance->GetNpcCafeChatFromCharacterType(type), nullptr);
            EXPECT_NE(TableData::instance->GetNpcInfoFromCharacterType(type), nullptr);
            const Actor_Base* templ = generator->FindTemplate(type);
            ASSERT_NE(templ, nullptr);
            EXPECT_FALSE(templ->object()->activeSelf());  // never part of the scene's cast
        }
    }
}

TEST_F(CafeRoom, CustomerEntersGreetsAndOrders) {
    Enter("CafeRoom");
    CafeRoomActorGenerator* generator = CafeRoomActorGenerator::instance;
    const double t0 = engine::Time::timeAsDouble();
    generator->ActorEnter(CT::Micheal);
    EXPECT_EQ(generator->currentActorType, CT::Micheal);
    // The search sees active objects only, so it finds the copy and not the switched-off template.
    Actor_Base* copy = FirstOf(CT::Micheal);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, generator->FindTemplate(CT::Micheal));
    // Compared before the first step, while the copy has not yet begun to walk.
    EXPECT_EQ(copy->object()->position().x, generator->object()->Find("StartPosition")->position().x);
    Step();
    EXPECT_TRUE(copy->IsPlayingAnimation("Stand_Up"));
    EXPECT_FLOAT_EQ(copy->moveSpeed, 1.3f);
    EXPECT_NE(GameLoader::instance->GetActorByType(CT::Micheal), nullptr);  // registered

    // At the counter the order line, spoken by the customer.
    ASSERT_TRUE(StepUntil([] { return UIStory::instance->IsTalking(); }, 12));
    // The line must wait for the walk to the counter and not come with the call.
    EXPECT_GT(engine::Time::timeAsDouble() - t0, 1.0);
    EXPECT_EQ(UIStory::instance->GetPrevTalkNpcType(), CT::Micheal);
}

TEST_F(CafeRoom, CustomerWithoutLinesGoesOnToServing) {
    Enter("CafeRoom");
    AddTemplate("Prefabs/Actor/Jose");  // Jose has no cafe lines
    // Capturing starts after the setup, so the single line expected at the end can only come from
    // the visit.
    engine::LogCapture log;
    CafeRoomActorGenerator::instance->ActorEnter(CT::Jose);
    ASSERT_TRUE(StepUntil([] { return GameLoader::instance->IsChangingScene(); }, 15));
    // The scene type already names the target while the change is still running.
    EXPECT_EQ(GameLoader::instance->GetCurrentSceneType(), SceneType::CafeRoomServing);
    EXPECT_FALSE(UIStory::instance->IsTalking());
    EXPECT_TRUE(log.Contains("No cafe lines for customer : Jose"));
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(CafeRoom, MissingTemplateIsLoggedOrIgnored) {
    Enter("CafeRoom");
    engine::LogCapture log;
    CafeRoomActorGenerator::instance->ActorEnter(CT::Vezez_Npc);
    EXPECT_TRUE(log.Contains("Target Actor is Null : Vezez_Npc"));
    CafeRoomActorGenerator::instance->ActorLeave(CT::Vezez_Npc);
    EXPECT_FALSE(UIStory::instance->IsUILock());  // leaving without a template locks nothing
    // The one line belongs to the entry; leaving without a template logs nothing.
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(CafeRoom, CustomerLeavesWithItsLinesAndIsGone) {
    struct Case {
        const char* templ;  // extra template to add, or none
        CT type;
        double fadeAt;      // seconds from the call to the fade-out and "Door"
    };
    // The customer with lines fades half a second later than the one without.
    const Case cases[] = {{nullptr, CT::Coco, 2.9}, {"Prefabs/Actor/Jose", CT::Jose, 2.4}};  // Jose has no lines
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.type));
        Enter("CafeRoom");
        if (c.templ) AddTemplate(c.templ);
        StepSeconds(0.5f);
        // Set by hand, so that its clearing at the fade can be seen.
        KM_GameData::s_bFoundNPCFavor = true;
        const int cast = CopiesOf(c.type);  // the hall's own Jose stays
        const double t0 = engine::Time::timeAsDouble();
        CafeRoomActorGenerator::instance->ActorLeave(c.type);
        EXPECT_TRUE(UIStory::instance->IsUILock());
        int walking = 0;
        // Counts by layer, because the hall's own Jose has the same type and must not pass for the
        // copy that walks out.
        for (Actor_Base* a : engine::Engine::Get().FindObjectsOfType<Actor_Base>())
            if (a->characterType == c.type && a->object()->layerName() == "MainActor") ++walking;
        EXPECT_EQ(walking, 1);
        // For Coco this stops at 2.8 s and the next step at 3.0 s, on either side of the fade at
        // 2.9 s.
        StepSeconds(static_cast<float>(c.fadeAt) - 0.1f);
        EXPECT_TRUE(KM_GameData::s_bFoundNPCFavor);  // reported only as it leaves
        StepSeconds(0.2f);
        EXPECT_NEAR(PlayedAt("Door", t0) - t0, c.fadeAt, 0.02);
        EXPECT_FALSE(KM_GameData::s_bFoundNPCFavor);
        EXPECT_FALSE(UIStory::instance->IsUILock());
        // The copy outlasts the fade and the door sound; it must be gone 3.2 s later, which leaves
        // the count taken before the call.
        EXPECT_EQ(CopiesOf(c.type), cast + 1);
        StepSeconds(3.2f);
        EXPECT_EQ(CopiesOf(c.type), cast);
    }
}

TEST_F(CafeRoom, DecorationShowsOnlyOwnedFurniture) {
    // Written before the scene loads, because the furniture is chosen from the inventory at that
    // point and not updated during the visit.
    engine::Settings::Current()->SetString("InventoryData", R"({"listItems": [{"ID": 400101, "Count": 1}]})");
    Enter("CafeRoom");
    engine::Object* flower = engine::Engine::Get().Find("Deco_Flower");
    ASSERT_NE(flower, nullptr);
    EXPECT_TRUE(flower->activeSelf());
    save->AddItem(400102, 1);  // bought later in the visit: stays hidden
    StepSeconds(0.5f);
    EXPECT_EQ(engine::Engine::Get().Find("Deco_Rug"), nullptr);  // inactive objects are not found by name
}

// ---------------------------------------------------------------- rewards

TEST_F(CafeRoom, RewardTiersByRatio) {
    Enter("CafeRoomServing");
    CafeRoomRewardGenerator* rewards = CafeRoomRewardGenerator::instance;
    ASSERT_NE(rewards, nullptr);
    // The middle reward has two counts: RewardCount04 is paid from ratio 0.5 and the larger
    // RewardCount02 from 0.7. It replaces the smaller one, giving 3 and not 4.
    NPCCardRow card;
    card.RewardCount01 = 5;
    card.Reward02 = 100103;
    card.RewardCount02 = 3;
    card.RewardCount04 = 1;
    card.Reward03 = 100108;
    card.RewardCount03 = 2;
    struct Case {
        float ratio;
        int silver, middle, top;
    };
    // 0.2999 lies just under the first tier; the other ratios sit exactly on their limits, which
    // count as reached.
    const Case cases[] = {{0.2999f, 0, 0, 0}, {0.3f, 5, 0, 0}, {0.5f, 5, 1, 0}, {0.7f, 5, 3, 0}, {0.9f, 5, 3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        // The save carries over from case to case, so only the differences are compared.
        const int silver = save->GetSilverCount(), middle = Count(100103), top = Count(100108);
        rewards->OnGenerateReward(&card, c.ratio);
        EXPECT_EQ(save->GetSilverCount() - silver, c.silver);  // coins at once
        // The middle reward arrives within 0.8 s and the top one between 0.8 and 1.6 s, which
        // shows they are paid one after the other.
        StepSeconds(0.8f);
        EXPECT_EQ(Count(100103) - middle, c.middle);
        EXPECT_EQ(Count(100108) - top, 0);
        StepSeconds(0.8f);
        EXPECT_EQ(Count(100108) - top, c.top);
        // Places 0, 1, 2 in the order coins, middle, top.
        if (c.ratio >= 0.9f) EXPECT_EQ(rewards->dicGeneratedReward.size(), 3u);
        // The places must be empty again before the next case puts its props on them.
        StepSeconds(4);
        EXPECT_TRUE(rewards->dicGeneratedReward.empty());
    }
}

TEST_F(CafeRoom, CoinBonusAndAFullTablePayAllTheSame) {
    Enter("CafeRoomServing");
    CafeRoomRewardGenerator* rewards = CafeRoomRewardGenerator::instance;
    // Owning these two items together is worth 2 extra coins.
    save->AddItem(400102, 1);
    save->AddItem(400107, 1);
    EXPECT_EQ(rewards->CalcAdditionalCoin(), 2);
    NPCCardRow noCoins;
    noCoins.RewardCount01 = 0;
    int silver = save->GetSilverCount();
    // The ratio of 1 reaches every tier, so only the card's zero coin count can hold the payment
    // back.
    rewards->OnGenerateReward(&noCoins, 1);
    EXPECT_EQ(save->GetSilverCount(), silver);  // no coins even with the bonus

    for (int i = 0; i < 3; ++i) rewards->GenerateCoin(1, 0);
    EXPECT_EQ(rewards->dicGeneratedReward.size(), 3u);
    // Read again, since the three coins that filled the table were paid too.
    silver = save->GetSilverCount();
    const int items = Count(100103);
    rewards->GenerateCoin(4, 0);        // a fourth prop has no place ...
    rewards->GenerateReward(100103, 2, 0);
    EXPECT_EQ(save->GetSilverCount(), silver + 4);  // ... and is paid all the same
    EXPECT_EQ(Count(100103), items + 2);
    EXPECT_EQ(rewards->dicGeneratedReward.size(), 3u);
    rewards->GenerateReward(999999, 1, 0);  // no item row: nothing
    EXPECT_EQ(rewards->dicGeneratedReward.size(), 3u);

    // A prop that vanished still frees its place.
    engine::Destroy(rewards->dicGeneratedReward.at(1).slot.get());
    StepSeconds(2.2f);
    EXPECT_FALSE(rewards->dicGeneratedReward.count(1));
    StepSeconds(1);
    EXPECT_TRUE(rewards->dicGeneratedReward.empty());
}

// ---------------------------------------------------------------- serving, eating, cooking

TEST_F(CafeRoom, ServedFavouriteIsFoundOnce) {
    Enter("CafeRoomServing");
    UICafe::curCharacterType = CT::Coco;  // favourites 200304, 200202, 200101; reward 2 x 100103
    ServingFoodGenerator* serving = ServingFoodGenerator::instance;
    ASSERT_TRUE(serving && UICafe::instance);
    // A refused dish must not take a place on the table either.
    EXPECT_FALSE(serving->GenerateFood(100101));  // an ingredient is no dish
    EXPECT_FALSE(serving->GenerateFood(999999));
    EXPECT_TRUE(serving->dicGeneratedFood.empty());

    EXPECT_TRUE(serving->GenerateFood(200101));
    // 200101 is the third in the list of favourites, hence the third flag.
    EXPECT_TRUE(save->GetNpcInfoFromType(CT::Coco)->favor03);
    EXPECT_EQ(Count(100103), 2);
    EXPECT_TRUE(KM_GameData::s_bFoundNPCFavor);
    // A dish adds 14 points whether its favourite is new or already found, so the second one
    // brings 28; only the item reward is given once.
    EXPECT_EQ(UICafe::instance->curSatisfaction, 10 + 4);
    EXPECT_TRUE(serving->GenerateFood(200101));  // found already: nothing more
    EXPECT_EQ(Count(100103), 2);
    EXPECT_EQ(UICafe::instance->curSatisfaction, 2 * (10 + 4));
    EXPECT_FALSE(serving->CanSelectFood());
    EXPECT_FALSE(serving->GenerateFood(200202));  // two dishes on the table
    StepSeconds(3.1f);
    // Places are freed with time, and a new dish can be chosen after about 3 s.
    EXPECT_TRUE(serving->CanSelectFood());
}

TEST_F(CafeRoom, ServiceEndsLaterAfterAFoundFavourite) {
    struct Case {
        bool favourite;
        float endAfter;
    };
    for (const Case& c : {Case{true, 7}, Case{false, 2}}) {
        SCOPED_TRACE(c.favourite);
        Enter("CafeRoomServing");
        UICafe::curCharacterType = CT::Coco;
        // Marks the third favourite, 200101, as found beforehand, so the same dish brings no
        // discovery and the service ends after 2 s, not 7.
        if (!c.favourite) save->UnlockNpcFavor(CT::Coco, 3);
        UICafe::instance->curFull = 95;  // one dish fills the customer
        ASSERT_TRUE(ServingFoodGenerator::instance->GenerateFood(200101));
        EXPECT_TRUE(UICafe::instance->isServingEnd);
        // The ending must still run at 6.9 s or 1.9 s and be over at 7.1 s or 2.1 s.
        StepSeconds(c.endAfter - 0.1f);
        EXPECT_TRUE(UICafe::instance->servingEndCo.IsRunning());
        StepSeconds(0.2f);
        EXPECT_FALSE(UICafe::instance->servingEndCo.IsRunning());
    }
}

TEST_F(CafeRoom, EatingAlternatesSidesAndFeeds) {
    Enter("CafeRoomEat");
    EatingFoodGenerator* eating = EatingFoodGenerator::instance;
    ASSERT_NE(eating, nullptr);
    // A known starting value, so the sum below can be exact.
    save->ForceRefreshHunger(100);
    const int energy = save->GetForestEnergy();
    EXPECT_TRUE(eating->GenerateFood(200101));  // FoodValue 10
    EXPECT_EQ(eating->prevFoodIndex, 1);        // Voza's side first
    EXPECT_TRUE(eating->GenerateFood(200304));  // FoodValue 25
    EXPECT_EQ(eating->prevFoodIndex, 0);
    EXPECT_FALSE(eating->CanSelectFood());
    EXPECT_FALSE(eating->GenerateFood(200202));
    StepSeconds(2.5f);
    EXPECT_TRUE(eating->dicGeneratedFood.empty());
    // Each dish counts with twice its food value: 100 + 20 + 50 = 170.
    EXPECT_EQ(save->UserData.hunger, 100 + 2 * 10 + 2 * 25);
    // The division drops the remainder: 25 / 10 gives 2, so the second dish brings 2 x 5 + 5 = 15,
    // and the first 1 x 5 + 5 = 10.
    EXPECT_EQ(save->GetForestEnergy() - energy, 10 + 15);  // (FoodValue / 10) x 5 + 5 each

    // A side still taken sends the next dish to the other one.
    eating->prevFoodIndex = 1;
    // The entry alone marks side 0 as taken, even with no objects in it. After side 1 the turn
    // would be side 0, so the choice falls back to 1.
    eating->dicGeneratedFood[0] = FoodSlot{0, nullptr, nullptr};
    EXPECT_EQ(eating->GetEmptySlotIndex(), 1);
    EXPECT_EQ(eating->prevFoodIndex, 1);
}

TEST_F(CafeRoom, CookedDishUnlocksItsRecipeEvenWithoutTheOverlay) {
    Enter("CafeCooking");
    ASSERT_NE(UICharacter::instance, nullptr);
    engine::Destroy(UICharacter::instance->object());
    // The instance is cleared only once the destroyed overlay is really gone, and the assertion
    // below makes sure of that before cooking starts.
    Step();
    ASSERT_EQ(UICharacter::instance, nullptr);
    save->StartQuest(6);  // cooking one dish
    ASSERT_TRUE(save->IsPlayingQuest(6));
    CookingFoodGenerator::instance->GenerateFood(200101, 0);
    // The recipe and the quest follow the dish after a short delay, not within the call.
    StepSeconds(0.6f);
    EXPECT_TRUE(save->IsUnlockRecipe(200101));
    EXPECT_EQ(save->GetQuestProgressValue(6), "1");
    EXPECT_EQ(Count(200101), 0);  // the generator adds nothing itself
}

TEST_F(CafeRoom, IngredientsAreThrownFromTheirAnchors) {
    Enter("CafeCooking");
    CookingIngredientGenerator* pot = CookingIngredientGenerator::instance;
    ASSERT_NE(pot, nullptr);
    ASSERT_EQ(pot->ingredientObject.size(), 12u);
    // Thrown props are recognised by their timed destroyer; comparing with the count before leaves
    // out those the scene already holds.
    auto props = [] { return static_cast<int>(engine::Engine::Get().FindObjectsOfType<TimeDestroyer>().size()); };
    const int before = props();
    // The two end markers of the enum name no ingredient and must throw nothing.
    pot->OnGenerateIngredient(IngredientType::None);
    pot->OnGenerateIngredient(IngredientType::Max);
    EXPECT_EQ(props(), before);
    pot->OnGenerateIngredient(IngredientType::Carrot);
    EXPECT_EQ(props(), before + 2);  // the carrot and its effect
    engine::Object* carrot = engine::Engine::Get().Find("Carrot");
    ASSERT_NE(carrot, nullptr);
    // Checked without a step, before the throw can carry the carrot away from its anchor. The path
    // has to match the spelling used in the scene.
    EXPECT_NEAR(carrot->position().x, pot->object()->Find("GeneratrePosition/Carrot")->position().x, 1e-4f);
}

}  // namespace
