/*
 * Runs the cooking scene and, during quest 6, the cooking lesson in it. OnStart opens the cooking
 * screen and fills up the lesson's two ingredients once, and OnCookingFood keeps them from running
 * out after that. Opening the recipe book and choosing a recipe each move the lesson on by one
 * step, which clears the previous hints. Each of these hooks calls the base script first.
 */
#include "story/scripts/StoryTrigger_CafeKitchenCooking.h"

#include <utility>

#include "core/GameSaveData.h"
#include "engine/scene/Registry.h"
#include "screens/UICooking.h"
#include "screens/UIRecipeBook.h"

ENGINE_COMPONENT(StoryTrigger_CafeKitchenCooking);

namespace {

using C = CharacterType;

constexpr int kLessonQuest = 6;
constexpr int kBean = static_cast<int>(IngredientItemId::Bean);
constexpr int kCarrot = static_cast<int>(IngredientItemId::Carrot);
constexpr int kLessonStock = 20;   // the lesson starts with this many of each
constexpr int kRestockBelow = 3;   // after each dish, fewer than this gets
constexpr int kRestock = 3;        // this many more

}  // namespace

// Fills up to the stock and does not take away: 5 owned gives 15, 20 gives 0, and 26 also gives 0
// rather than -6.
int StoryTrigger_CafeKitchenCooking::TopUp(int owned) { return owned <= kLessonStock ? kLessonStock - owned : 0; }

void StoryTrigger_CafeKitchenCooking::OnStart() {
    StoryTrigger_Base::OnStart();
    if (UICooking::instance) UICooking::instance->OnShowUI();
    if (OnceByQuestMarker(kLessonQuest, "@CafeCooking")) {
        OnShowStroy_ID(102110, 1);
        if (GameSaveData* save = GameSaveData::instance) {
            for (int item : {kBean, kCarrot}) save->AddItem(item, TopUp(save->GetItemCount(item)));
            // The screen was opened before the ingredients were added, so its slots have to be
            // refreshed afterwards.
            if (UICooking::instance) UICooking::instance->RefreshSlot();
        }
    }
    if (IsJoseAway()) ShowActors({C::Jose}, false);
}

void StoryTrigger_CafeKitchenCooking::OnCookingFood(int foodId) {
    StoryTrigger_Base::OnCookingFood(foodId);
    GameSaveData* save = GameSaveData::instance;
    // The dish itself does not matter: whatever was cooked, the stock is checked as long as quest
    // 6 is in progress.
    if (!save || !IsQuestProgress(kLessonQuest)) return;
    // Each ingredient is judged on its own: 2 beans become 5, 0 become 3, and 3 stay 3.
    for (int item : {kBean, kCarrot})
        if (save->GetItemCount(item) < kRestockBelow) save->AddItem(item, kRestock);
}

void StoryTrigger_CafeKitchenCooking::OnShowRecipe() {
    StoryTrigger_Base::OnShowRecipe();
    // The base call above runs on each opening of the book; from here on the code belongs to the
    // lesson and runs once.
    if (!OnceByQuestMarker(kLessonQuest, "@CafeRecipe")) return;
    OnShowStroy_ID(102112, 1);
    HideLessonHints();
    if (UIRecipeBook* book = UIRecipeBook::instance) {
        book->OnShowTutorialList();
        book->DisableGuideLabel();
    }
}

void StoryTrigger_CafeKitchenCooking::OnSelectRecipeMenu() {
    StoryTrigger_Base::OnSelectRecipeMenu();
    if (!OnceByQuestMarker(kLessonQuest, "@CafeRecipePin")) return;
    OnShowStroy_ID(102115, 1);
    HideLessonHints();
}

// The pointing mark and the top caption of the lesson's previous step.
void StoryTrigger_CafeKitchenCooking::HideLessonHints() {
    // Also takes down the mark that "ButtonRecipeMenu" puts on the first recipe; hiding needs no
    // target object.
    OnShowMark(false, nullptr, {0, 0}, 0, true, 1);
    OnShowCaption(false, 0, 0, 2);
}

void StoryTrigger_CafeKitchenCooking::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}

const StoryCodeTable& StoryTrigger_CafeKitchenCooking::Codes() const {
    using S = StoryTrigger_CafeKitchenCooking;
    static const StoryCodeTable table = MakeStoryCodes<S>({
        {"ButtonRecipe", [](S& s) { s.UnlockShortcut(ShortcutType::Recipe, true, true); }},
        {"ButtonRecipeMenu",
         [](S& s) {
             // Without an open book or a first slot there is nothing to point at, and the code
             // does nothing.
             engine::Object* slot = UIRecipeBook::instance ? UIRecipeBook::instance->GetRecipeSlotObject(0) : nullptr;
             if (slot) s.OnShowMark(true, slot, {150, 0}, 0.5f, false, 2);
         }},
        {"OutForestCafe", [](S& s) { s.ChangeScene(SceneType::ForestCafe, 1, 1.5f); }},
    });
    return table;
}

const StoryNeeds& StoryTrigger_CafeKitchenCooking::Needs() const {
    static const StoryNeeds needs = [] {
        StoryNeeds n;
        // No anchors are listed, because this script neither places nor walks anyone.
        n.characters = {C::Vezez, C::Voza};
        return n;
    }();
    return needs;
}
