/*
 * Opens the food list for a meal in the dining scene and, on the first quest's visit, guides the
 * player through it. OnStart hands out the dishes and sets isTutorial, and OnSelectFood then
 * counts choices until the meal is over. On other visits the count stays untouched. Jose's
 * absences and the festival are staged here too.
 */
#include "story/scripts/StoryTrigger_CafeRoomEat.h"

#include <utility>

#include "core/GameSaveData.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "screens/UIFoodSelect.h"
#include "story/UICharacter.h"

ENGINE_COMPONENT(StoryTrigger_CafeRoomEat);

namespace {

using C = CharacterType;

// Equals what OnStart hands out: two of each of two dishes, 2 + 2 = 4. Changing one side means
// changing the other, or the meal ends at the wrong dish.
constexpr int kMealDishes = 4;  // the meal ends with the fourth dish

}  // namespace

void StoryTrigger_CafeRoomEat::OnStart() {
    StoryTrigger_Base::OnStart();
    if (OnceByQuestMarker(1, "@CafeRoomEat")) {
        OnShowStroy_ID(100801, 1);
        if (GameSaveData* save = GameSaveData::instance) {
            save->AddItem(200602, 2);
            save->AddItem(201402, 2);
        }
        isTutorial = true;
    }
    if ((IsQuestClear(51) && !IsQuestClear(52)) || IsQuestProgress(149)) ShowActors({C::Jose}, false);
    if (IsFestivalDay()) {
        ShowActors({C::Jose}, false);
        ActorPlayAnimation(C::Vezez, "Sit_Down", 0);
        FlipActor(C::Vezez, true);
    }
    // Opened after the dishes have been added, so the list can include them from the start.
    if (UIFoodSelect::instance) UIFoodSelect::instance->OnShowUI(FoodSelectMode::RoomEat);
    if (UICharacter::instance) UICharacter::instance->ShutDownNpcMark(true);
}

void StoryTrigger_CafeRoomEat::OnSelectFood() {
    StoryTrigger_Base::OnSelectFood();
    if (!isTutorial) return;
    // The test sees the count before it is raised: the first choice compares 0, hides the pointing
    // mark and leaves 1.
    if (tutorialEatCount++ == 0) OnShowMark(false, nullptr, {0, 0}, 0, true, 1);
    // Compared with == so that the closing story comes at the fourth choice and a fifth does not
    // start it again.
    if (tutorialEatCount == kMealDishes) {
        OnShowCaption(false, 0, 0, 2);
        OnShowStroy_ID(100804, 2);
    }
}

void StoryTrigger_CafeRoomEat::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}

const StoryCodeTable& StoryTrigger_CafeRoomEat::Codes() const {
    using S = StoryTrigger_CafeRoomEat;
    static const StoryCodeTable table = MakeStoryCodes<S>({
        {"FoodButton",
         [](S& s) {
             FoodSlotInfo* slot = UIFoodSelect::instance ? UIFoodSelect::instance->GetFoodSlotInfo(1) : nullptr;
             // A missing list or slot means that no mark is shown.
             if (slot && slot->slotObject) s.OnShowMark(true, slot->slotObject.get(), {70, 0}, 0, false, 2);
         }},
        {"ButtonEndRoomEat", [](S& s) { s.UnlockShortcut(ShortcutType::CafeRoomEatEnd, true, true); }},
    });
    return table;
}

const StoryNeeds& StoryTrigger_CafeRoomEat::Needs() const {
    static const StoryNeeds needs = [] {
        StoryNeeds n;
        n.characters = {C::Vezez, C::Voza};
        // Vezez sits on festival days, when OnStart plays this state.
        n.states = {{C::Vezez, "Sit_Down", ""}};
        return n;
    }();
    return needs;
}
