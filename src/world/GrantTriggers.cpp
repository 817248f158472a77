/*
 * Passes a scene event's grant on to the save and the UI. Items and ingredients are checked first,
 * then added to the save with or without their UI screen, whereas energy goes only through the
 * HUD, spread over time by a routine.
 */
#include "world/GrantTriggers.h"

#include "core/GameSaveData.h"
#include "core/TableData.h"
#include "screens/UIGameHUD.h"
#include "screens/UIItemGet.h"
#include "screens/UIQuest.h"

ENGINE_COMPONENT(ItemTrigger);
ENGINE_COMPONENT(IngredientTrigger);
ENGINE_COMPONENT(EnergyTrigger);

void ItemTrigger::OnAddItem() {
    GameSaveData* save = GameSaveData::instance;
    if (!save || !TableData::instance || !TableData::instance->GetItemDataFromID(itemID)) return;
    save->AddItem(itemID, count);
    if (UIQuest::instance) UIQuest::instance->OnShowItemPopUp(itemID, count, 0);
}

void IngredientTrigger::OnAddIngredient() {
    GameSaveData* save = GameSaveData::instance;
    if (!save) return;
    // The ingredient's item id has the same member name as its type.
    const auto itemId = engine::EnumFromName<IngredientItemId>(engine::EnumName(type));
    // A type whose name has no counterpart among the item ids ends here, before anything is shown
    // or saved.
    if (!itemId) return;
    const int id = static_cast<int>(*itemId);
    if (UIItemGet::instance) UIItemGet::instance->OnItemGet(object(), id, count, {0, 0, 0}, true);
    save->AddItem(id, count);
}

void EnergyTrigger::OnEnergyGain() { StartRoutine(IE_EnergyGain(Energy)); }

engine::Routine EnergyTrigger::IE_EnergyGain(int amount) {
    // An amount of 25 sends 10 at once, 10 after 0.2 s and the last 5 after 0.4 s. Zero or a
    // negative amount sends nothing.
    for (int i = 0; i < amount / 10; ++i) {
        if (UIGameHUD::instance) UIGameHUD::instance->OnIncreaseForestEnergy(object(), 10, true);
        co_await engine::Wait(0.2f);
    }
    if (amount % 10 > 0 && UIGameHUD::instance) UIGameHUD::instance->OnIncreaseForestEnergy(object(), amount % 10, true);
}
