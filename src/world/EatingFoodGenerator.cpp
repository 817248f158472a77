/*
 * Serves up to two dishes at a time and runs each one's meal as its own routine. GenerateFood
 * checks the table and the rows, picks a side, spawns the prop and records it in dicGeneratedFood
 * before IE_OnEatFood takes over. The routine waits, takes the prop away, shows the gains on the
 * HUD, then reports the meal to the save and the quests. Each of its exits erases the entry, which
 * frees the side.
 */
#include "world/EatingFoodGenerator.h"

#include <string>

#include "core/GameSaveData.h"
#include "core/QuestTrigger.h"
#include "core/TableData.h"
#include "engine/scene/Object.h"
#include "engine/store/Text.h"
#include "engine/time/Random.h"
#include "screens/UIGameHUD.h"
#include "screens/UIItemGet.h"
#include "services/GooglePlayServiceManager.h"
#include "story/UICharacter.h"
#include "world/PropSupport.h"

ENGINE_COMPONENT(EatingFoodGenerator);

EatingFoodGenerator* EatingFoodGenerator::instance = nullptr;

namespace {
constexpr engine::Vec3 kHungerLabelOffset{-20, 50, 0};  // virtual pixels
}  // namespace

void EatingFoodGenerator::Describe(engine::Fields& f) {
    f("foodObj", &EatingFoodGenerator::foodObj);
    f("listPosition", &EatingFoodGenerator::listPosition);
}

void EatingFoodGenerator::Awake() {
    instance = this;
    dicGeneratedFood.clear();
    prevFoodIndex = 0;
}

void EatingFoodGenerator::OnDestroy() {
    if (instance == this) instance = nullptr;
}

int EatingFoodGenerator::GetEmptySlotIndex() {
    // Needs a free side: it switches over just once, so GenerateFood asks CanSelectFood first.
    // After a dish on 1 the choice is 0, but if 0 is still taken it goes to 1 again.
    int side = prevFoodIndex == 0 ? 1 : 0;
    if (dicGeneratedFood.count(side)) side = 1 - side;
    prevFoodIndex = side;
    return side;
}

bool EatingFoodGenerator::GenerateFood(int foodId) {
    const TableData* tables = TableData::instance;
    if (!tables || !CanSelectFood()) return false;
    const ItemRow* item = tables->GetItemDataFromID(foodId);
    const FoodItemRow* food = tables->GetFoodItemTable(foodId);
    // Checked before a side is picked, so a refused id leaves prevFoodIndex alone.
    if (!item || !food) return false;

    const int side = GetEmptySlotIndex();
    engine::Object* place = side < static_cast<int>(listPosition.size()) ? listPosition[side].get() : nullptr;
    engine::Vec3 at = place ? place->position() : object()->position();
    engine::Object* dish = props::Make(foodObj.get(), "Textures/Foods/" + item->Prefab, {at.x, at.y + 0.5f, at.z});
    props::Push(dish, {0, static_cast<float>(engine::Random::Range(70, 100))});
    FoodSlot slot{side, dish, food};
    props::PlayChildSound(dish, "ThrowSound");
    // Must precede OnEatFood, whose routine erases this entry.
    dicGeneratedFood[side] = slot;
    OnEatFood(slot);
    GooglePlayServiceManager::IncreamentAchievement(AchievementType::Eat_50, 1);
    return true;
}

void EatingFoodGenerator::OnEatFood(FoodSlot slot) { StartRoutine(IE_OnEatFood(slot)); }

engine::Routine EatingFoodGenerator::IE_OnEatFood(FoodSlot slot) {
    const int side = slot.index;
    const FoodItemRow* food = slot.itemInfo;
    if (!slot.slot || !food) {
        dicGeneratedFood.erase(side);
        co_return;
    }
    co_await engine::Wait(engine::Random::Range(0.8f, 1.5f));
    // The prop can be destroyed during the wait; the side is freed even then, or it would stay
    // taken.
    engine::Ref<engine::Object> dish = slot.slot;
    if (!dish) {
        dicGeneratedFood.erase(side);
        co_return;
    }
    props::TakeAway(dish.get(), 1.5f, {0, 80});
    if (UICharacter::instance) {
        const bool voza = side == 1;
        const std::string motion = engine::Format("Eat_{0:00}", engine::Random::Range(1, 3));
        const bool talk = engine::Random::Range(0, 100) <= 74;
        UICharacter::instance->ShowChatMessageAndMotion(voza ? CharacterType::Voza : CharacterType::Vezez,
                                                        talk ? TableData::GetText(voza ? 71 : 70) : std::string(),
                                                        {0, 0}, 0, motion);
    }
    // A FoodValue of 40 gives 40 / 10 * 5 + 5 = 25 energy.
    if (UIGameHUD::instance) UIGameHUD::instance->OnIncreaseForestEnergy(dish.get(), food->FoodValue / 10 * 5 + 5, true);
    if (UIItemGet::instance) UIItemGet::instance->OnHPGet(dish.get(), food->FoodValue, kHungerLabelOffset);

    // Save and quests follow 0.8 s after the HUD, and the side stays taken until then, about 1.6
    // to 2.3 s after the dish was served.
    co_await engine::Wait(0.8f);
    if (GameSaveData::instance) GameSaveData::instance->OnEatFood(food);
    if (QuestTrigger::instance) QuestTrigger::instance->OnEatFood(food->ID);
    dicGeneratedFood.erase(side);
}
