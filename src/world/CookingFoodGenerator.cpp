/*
 * Shows a cooked dish in one routine and reports it: first the effect, the flying dish, Voza's
 * line, the recipe unlock and the quest report, then, 4 s later, the HUD entry and the
 * achievements. Without the game manager, the tables or a known food id nothing is shown or
 * reported; the other managers are tested at the step that uses them.
 */
#include "world/CookingFoodGenerator.h"

#include <string>

#include "core/GameSaveData.h"
#include "core/KM_GameManager.h"
#include "core/QuestTrigger.h"
#include "core/TableData.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "engine/store/Text.h"
#include "engine/time/Random.h"
#include "screens/UIGameHUD.h"
#include "screens/UIRecipeBook.h"
#include "services/GooglePlayServiceManager.h"
#include "story/UICharacter.h"
#include "world/PropSupport.h"
#include "world/TimeDestroyer.h"

ENGINE_COMPONENT(CookingFoodGenerator);

CookingFoodGenerator* CookingFoodGenerator::instance = nullptr;

void CookingFoodGenerator::Describe(engine::Fields& f) {
    f("foodObject", &CookingFoodGenerator::foodObject);
    f("createEffect", &CookingFoodGenerator::createEffect);
}

void CookingFoodGenerator::Awake() { instance = this; }

void CookingFoodGenerator::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void CookingFoodGenerator::GenerateFood(int foodId, float delay) { StartRoutine(IE_GenerateFood(foodId, delay)); }

engine::Routine CookingFoodGenerator::IE_GenerateFood(int foodId, float delay) {
    if (delay > 0) co_await engine::Wait(delay);
    if (!KM_GameManager::instance || !TableData::instance) co_return;
    // This pointer is used again after both later waits, so the row has to stay in place while the
    // routine runs.
    const ItemRow* item = TableData::instance->GetItemDataFromID(foodId);
    if (!item) co_return;
    if (createEffect) props::Make(createEffect.get(), "", createEffect->position());
    co_await engine::Wait(0.5f);

    if (engine::Object* dish = props::Make(foodObject.get(), "Textures/Foods/" + item->Prefab, object()->position())) {
        props::Push(dish, {static_cast<float>(engine::Random::Range(-150, -200)),
                           static_cast<float>(engine::Random::Range(300, 350))});
        // The same 4 as the wait before the HUD entry; change one with the other in mind.
        dish->AddComponent<TimeDestroyer>()->time = 4;
        if (auto* box = dish->GetComponent<engine::BoxCollider2D>()) box->size = {3, 0.5f};
    }

    // Only Voza's line needs the overlay: the unlock, the reports and the HUD
    // entry go on without it, as the dish is already in the inventory.
    if (UICharacter::instance) {
        const std::string line = TableData::GetText(engine::Random::Range(1, 4));
        // The chosen text is a pattern that takes the dish's name.
        UICharacter::instance->ShowChatMessage(CharacterType::Voza, engine::Format(line, TableData::GetText(item->Name)),
                                               {0, 0}, 0);
    }
    // Remembered now, because by the end of the wait the recipe counts as unlocked and the save
    // could no longer tell. Without a save it stays false.
    bool newRecipe = false;
    if (GameSaveData* save = GameSaveData::instance; save && !save->IsUnlockRecipe(foodId)) {
        save->UnlockRecipe(foodId);
        if (UIRecipeBook::instance) UIRecipeBook::instance->OnShowNewPopUp(foodId);
        newRecipe = true;
    }
    // Reported for each dish, known recipe or new; OnFoundNewRecipe follows only for a first
    // cooking.
    if (QuestTrigger::instance) QuestTrigger::instance->OnCookingFood(foodId);

    co_await engine::Wait(4);
    if (UIGameHUD::instance) UIGameHUD::instance->OnAddFoodInventory(item);
    GooglePlayServiceManager::IncreamentAchievement(AchievementType::Cook_50, 1);
    // A first cooking advances both recipe counters by one; Cook_50 above counts repeats as well.
    if (newRecipe && QuestTrigger::instance) {
        QuestTrigger::instance->OnFoundNewRecipe();
        GooglePlayServiceManager::IncreamentAchievement(AchievementType::Recipe_20, 1);
        GooglePlayServiceManager::IncreamentAchievement(AchievementType::Recipe_73, 1);
    }
}
