/*
 * Runs a dish from serving to an empty place. GenerateFood picks a place, makes the prop and
 * starts the eating routine, then checks for a new favourite and reports to the cafe screen. The
 * routine later removes the prop and erases the entry in dicGeneratedFood. That map is the shared
 * state: its size limits serving, and its keys tell which places are taken.
 */
#include "world/ServingFoodGenerator.h"

#include <string>

#include "core/GameSaveData.h"
#include "core/KM_GameManager.h"
#include "core/TableData.h"
#include "engine/scene/Object.h"
#include "engine/time/Random.h"
#include "screens/UICafe.h"
#include "screens/UIFoodSelect.h"
#include "screens/UINPCBook.h"
#include "screens/UIQuest.h"
#include "services/GooglePlayServiceManager.h"
#include "story/UICharacter.h"
#include "world/PropSupport.h"

ENGINE_COMPONENT(ServingFoodGenerator);

ServingFoodGenerator* ServingFoodGenerator::instance = nullptr;

namespace {
constexpr float kFavourEndDelay = 7;  // seconds from a full gauge to the end, after a new favourite
constexpr float kEndDelay = 2;
}  // namespace

void ServingFoodGenerator::Describe(engine::Fields& f) {
    f("foodObj", &ServingFoodGenerator::foodObj);
    f("listPosition", &ServingFoodGenerator::listPosition);
}

void ServingFoodGenerator::Awake() {
    instance = this;
    dicGeneratedFood.clear();
}

void ServingFoodGenerator::OnDestroy() {
    if (instance == this) instance = nullptr;
}

bool ServingFoodGenerator::GenerateFood(int foodId) {
    const TableData* tables = TableData::instance;
    if (!tables || !CanSelectFood()) return false;
    const ItemRow* item = tables->GetItemDataFromID(foodId);
    const FoodItemRow* food = tables->GetFoodItemTable(foodId);
    if (!item || !food) return false;

    // Takes the lowest free place. CanSelectFood has ensured fewer than two entries, so the search
    // ends at 0 or 1. If only place 1 is occupied, the next dish goes to 0.
    int index = 0;
    while (index < kPlaces && dicGeneratedFood.count(index)) ++index;
    engine::Object* place = index < static_cast<int>(listPosition.size()) ? listPosition[index].get() : nullptr;
    // A missing place object falls back to the generator's own position.
    engine::Vec3 at = place ? place->position() : object()->position();
    engine::Object* dish = props::Make(foodObj.get(), "Textures/Foods/" + item->Prefab, {at.x, at.y + 0.5f, at.z});
    props::Push(dish, {0, static_cast<float>(engine::Random::Range(70, 100))});

    ServingSlot slot{index, dish, food};
    props::PlayChildSound(dish, "ThrowSound");
    // Stored before OnEatFood, because the routine erases this entry. If no prop could be made,
    // the routine has no wait before the erase, and storing afterwards could leave the place
    // taken.
    dicGeneratedFood[index] = slot;
    OnEatFood(slot);

    // Checked before the screen is told, since the result chooses the delay of 7 or 2 seconds.
    const bool found = CheckUnlockFood(foodId);
    if (UICafe::instance) UICafe::instance->OnNPCEatFood(food, found ? kFavourEndDelay : kEndDelay);
    if (found && KM_GameData::instance) KM_GameData::instance->OnFoundNPCFavor();
    return true;
}

bool ServingFoodGenerator::CheckUnlockFood(int foodId) {
    GameSaveData* save = GameSaveData::instance;
    const TableData* tables = TableData::instance;
    if (!save || !tables || !UICafe::instance) return false;
    const CharacterType customer = UICafe::curCharacterType;
    NPCSaveInfo* entry = save->GetNpcInfoFromType(customer);
    const NPCCardRow* card = tables->GetNpcInfoFromCharacterType(customer);
    if (!entry || !card) return false;
    const int favours[] = {card->Favor01, card->Favor02, card->Favor03};
    const bool found[] = {entry->favor01, entry->favor02, entry->favor03};
    for (int n = 0; n < 3; ++n) {
        if (favours[n] != foodId) continue;
        // A favourite already found ends the check, so its reward is not paid again.
        if (found[n]) return false;
        // Favourites are numbered from 1 in the save: a match on Favor02 has n = 1 and unlocks
        // number 2.
        save->UnlockNpcFavor(customer, n + 1);
        if (UINPCBook::instance) UINPCBook::instance->OnShowFoodPopUp(card->ID, foodId, true, 2.0f);
        if (card->FavorReward > 0) {
            save->AddItem(card->FavorReward, card->FavorRewardCount);
            if (UIQuest::instance) UIQuest::instance->OnShowItemPopUp(card->FavorReward, card->FavorRewardCount, 3.5f);
            if (UIFoodSelect::instance) UIFoodSelect::instance->RefreshFoodAll(true, true);
        }
        GooglePlayServiceManager::IncreamentAchievement(AchievementType::Favor_10, 1);
        GooglePlayServiceManager::IncreamentAchievement(AchievementType::Favor_48, 1);
        return true;
    }
    return false;
}

void ServingFoodGenerator::OnEatFood(ServingSlot slot) { StartRoutine(IE_OnEatFood(slot)); }

// The slot is taken by value because the routine outlives the call that started it. The place is
// freed about 2.2 to 3 seconds after serving: a wait of 1 to 1.8, then 1.2 more.
engine::Routine ServingFoodGenerator::IE_OnEatFood(ServingSlot slot) {
    const int index = slot.index;
    if (slot.slot && slot.itemInfo) {
        co_await engine::Wait(engine::Random::Range(1.0f, 1.8f));
        // Resolved again after the wait, as the prop may have been destroyed meanwhile.
        if (engine::Object* dish = slot.slot.get()) {
            props::TakeAway(dish, 2, {0, 80});
            // The customer is read now, not at serving time, so the sound belongs to whoever is
            // current at this moment.
            const NPCCafeChatRow* row =
                TableData::instance ? TableData::instance->GetNpcCafeChatFromCharacterType(UICafe::curCharacterType) : nullptr;
            if (UICafe::instance && row && UICharacter::instance)
                UICharacter::instance->ShowChatMessage(row->Type, TableData::GetText(row->EatSound), {0, 0}, 0);
        }
        // Shorter than the prop's 2 second removal, so the place is free while the old dish is
        // still fading.
        co_await engine::Wait(1.2f);
    }
    // A dish that vanished still frees its place.
    dicGeneratedFood.erase(index);
}
