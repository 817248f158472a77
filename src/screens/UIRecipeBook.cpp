/*
 * Fills a pooled list of rows with the dish table's recipes for one grade tab and lets the player
 * browse them, or pin one in the kitchen. Opening, and choosing another tab, both go through
 * RefreshRecipeList, which empties the rows and hands them out again in table order. The map of
 * rows ties each scene object to its recipe, and taps and forced selection search it to get from
 * one to the other. Opening and closing also switch world taps, fade the HUD's menu buttons and
 * notify the story trigger.
 */
#include "screens/UIRecipeBook.h"

#include <string>

#include "core/GameLoader.h"
#include "core/GameSaveData.h"
#include "core/TableData.h"
#include "engine/base/Enum.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "engine/store/Text.h"
#include "engine/time/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "screens/UICenterOnNearest.h"
#include "screens/UICooking.h"
#include "screens/UIGameHUD.h"
#include "screens/UIUtility.h"
#include "services/GooglePlayServiceManager.h"
#include "story/StoryTrigger_Base.h"
#include "world/InputReceiver.h"

ENGINE_COMPONENT(UIRecipeBook);

UIRecipeBook* UIRecipeBook::instance = nullptr;

namespace {

constexpr float kButtonDelay = 0.75f;
constexpr float kPopUpCloseDelay = 1;
constexpr float kFade = 0.5f;
constexpr int kAllRecipesBut = 71;  // more unlocked recipes than this count toward the last achievement

float Now() { return engine::Time::timeSinceLevelLoad(); }

engine::UIPanel* PanelOf(engine::Object* o) { return o ? o->GetComponent<engine::UIPanel>() : nullptr; }

void TintTab(engine::Object* tab, engine::Color color) {
    if (auto* sprite = tab ? tab->GetComponent<engine::UISprite>() : nullptr) sprite->color = color;
}

}  // namespace

void UIRecipeBook::Describe(engine::Fields& f) {
    f("panel", &UIRecipeBook::panel);
    f("scrollView", &UIRecipeBook::scrollView);
    f("grid", &UIRecipeBook::grid);
    f("scrollItem", &UIRecipeBook::scrollItem);
    f("popUp", &UIRecipeBook::popUp);
    f("categoryItem", &UIRecipeBook::categoryItem);
    f("TutorialItemID", &UIRecipeBook::TutorialItemID);
    f.Method("OnShowUI", &UIRecipeBook::OnShowUI);
    f.Method("OnCloseUI", &UIRecipeBook::OnCloseUI);
    f.Method("OnSelectCategory", &UIRecipeBook::OnSelectCategory);
    f.Method("OnSelectRecipe", &UIRecipeBook::OnSelectRecipe);
    f.Method("OnCloseNewPopUp", &UIRecipeBook::OnCloseNewPopUp);
}

void UIRecipeBook::Awake() {
    instance = this;
    dicFoodSlotInfo.clear();
}

void UIRecipeBook::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UIRecipeBook::Start() {
    // The scene's row has to be registered before any clone, as it takes index 0 from the still
    // empty map.
    AddScrollItem(scrollItem.get());
    if (grid) grid->Reposition();
    if (scrollView) scrollView->ResetPosition();
}

void UIRecipeBook::AddScrollItem(engine::Object* item) {
    if (!item || !grid) return;
    // The map's size is the next free index. This holds because rows are only ever appended, so
    // the keys run from 0 without gaps.
    const int index = static_cast<int>(dicFoodSlotInfo.size());
    item->name = engine::Format("{0:00}", index);
    item->SetParent(grid->object(), false);
    item->localPosition = {0, 0, 0};
    item->localScale = {1, 1, 1};
    dicFoodSlotInfo[index] = RecipeSlot{nullptr, engine::Ref<engine::Object>(item)};
}

void UIRecipeBook::EnableWorldTaps(bool on) {
    if (InputReceiver::instance) InputReceiver::instance->SetEnabled(on);
}

// Opening and closing share one stamp.
bool UIRecipeBook::TakeButtonDelay() {
    // With an opening accepted at 10.0 s, a close at 10.5 is refused and one at 10.8 passes. A
    // refused tap leaves the stamp alone, so repeated tapping does not prolong the wait. The stamp
    // starts at 0, so the first 0.75 s of the scene refuse as well.
    if (Now() - buttonDelay <= kButtonDelay) return false;
    buttonDelay = Now();
    return true;
}

bool UIRecipeBook::IsShow() const { return panel && panel->object()->activeInHierarchy(); }

void UIRecipeBook::OnShowUI() {
    // Tested before anything else, so a refused tap changes neither the world taps nor the panel.
    if (!TakeButtonDelay()) return;
    EnableWorldTaps(false);
    StartRoutine(UIUtility::IE_ShowPanel(true, panel.get(), true, 0, kFade));
    if (StoryTrigger_Base::instance) StoryTrigger_Base::instance->OnShowRecipe();
    RefreshRecipeList();
    RefreshGradeButton();
    CheckUnlockAllRecipe();
    if (UIGameHUD::instance) UIGameHUD::instance->MenuButtonAlpha(0, 0.5f, 0, false);
    const bool kitchen = GameLoader::instance && GameLoader::instance->GetCurrentSceneType() == SceneType::CafeCooking;
    if (kitchen && !bDisableGuideLabel && panel)
        if (engine::Object* label = panel->object()->Find("LabelCooking")) label->SetActive(true);
}

void UIRecipeBook::OnCloseUI() {
    if (!TakeButtonDelay()) return;
    EnableWorldTaps(true);
    StartRoutine(UIUtility::IE_ShowPanel(false, panel.get(), true, 0, kFade));
    if (UIGameHUD::instance) UIGameHUD::instance->MenuButtonAlpha(1, 0.75f, 0, false);
    if (StoryTrigger_Base::instance) StoryTrigger_Base::instance->OnCloseRecipe();
}

void UIRecipeBook::RefreshRecipeList() {
    const GameSaveData* save = GameSaveData::instance;
    const TableData* tables = TableData::instance;
    if (save && tables) {
        for (auto& [index, slot] : dicFoodSlotInfo) {
            // Every row first loses its recipe and is hidden, with placeholder icon and texts.
            // Rows the new list does not reach stay that way, and taps or searches cannot match an
            // old recipe.
            slot.itemInfo = nullptr;
            engine::Object* o = slot.slotObject.get();
            if (!o) continue;
            o->SetActive(false);
            if (auto* icon = engine::FindComponent<engine::UISprite>(o, "icon")) icon->spriteName = "cook";
            if (auto* name = engine::FindComponent<engine::UILabel>(o, "name")) name->text = TableData::GetText(23);
            if (auto* desc = engine::FindComponent<engine::UILabel>(o, "desc")) desc->text = TableData::GetText(24);
            if (engine::Object* ingredients = o->Find("Ingredient")) ingredients->SetActive(false);
        }
        int index = 0;
        for (const auto& entry : tables->GetFoodItemData()) {
            const FoodItemRow& row = entry.row;
            // A recipe must belong to the open tab, and its grade must not exceed the one the
            // player has reached.
            if (row.Grade != filterType || save->UserData.curFoodGrade < row.Grade) continue;
            // The tutorial restriction comes on top of the grade test, so the tutorial dish
            // appears only under its own grade's tab.
            if (bTutorialList && row.ID != TutorialItemID) continue;
            // The pool grows on demand. Starting from one row, a tab with five recipes adds four
            // clones; a later tab with three uses rows 0 to 2 and leaves 3 and 4 hidden. Without a
            // template or grid the list ends at the rows that exist.
            if (!dicFoodSlotInfo.count(index)) {
                if (!scrollItem || !grid) break;
                AddScrollItem(engine::Prefabs::Clone(scrollItem.get(), grid->object()));
            }
            RecipeSlot& slot = dicFoodSlotInfo[index++];
            // Points into the table's own entry; OnSelectRecipe and ForceSelectRecipe read the
            // dish ID through it until the next refill.
            slot.itemInfo = &row;
            engine::Object* o = slot.slotObject.get();
            if (!o) continue;
            o->SetActive(true);
            if (const ItemRow* item = tables->GetItemDataFromID(row.ID)) UICooking::ShowRecipeCard(o, *item, row);
        }
    }
    if (grid) grid->Reposition();
    if (scrollView) scrollView->ResetPosition();
}

void UIRecipeBook::RefreshGradeButton() {
    const GameSaveData* save = GameSaveData::instance;
    if (!save || !panel) return;
    const int reached = static_cast<int>(save->UserData.curFoodGrade);
    const FoodGrade tabs[] = {FoodGrade::Basic, FoodGrade::Expert, FoodGrade::Master, FoodGrade::Special};
    // Tab objects are found by their grade's enum name, so renaming either side breaks the lookup.
    // A reached value of 2 shows the first two tabs of the array and hides the other two.
    for (int i = 0; i < 4; ++i)
        if (engine::Object* tab = panel->object()->Find("Category/" + engine::EnumName(tabs[i]))) tab->SetActive(reached > i);
}

void UIRecipeBook::OnSelectCategory() {
    engine::UIButton* button = engine::UIButton::current;
    engine::Object* tab = button ? button->object()->parent() : nullptr;
    if (!tab) return;
    // Stays Basic when the tab's name matches no grade.
    FoodGrade grade = FoodGrade::Basic;
    for (int v = 0; v <= static_cast<int>(FoodGrade::Special); ++v)
        if (engine::EnumName(static_cast<FoodGrade>(v)) == tab->name) {
            grade = static_cast<FoodGrade>(v);
            break;
        }
    // Leaving early on the open tab also protects its colour: the tinting below would highlight it
    // and then, as the previous tab, darken it again.
    if (grade == filterType) return;
    filterType = grade;
    RefreshRecipeList();
    TintTab(tab, {0.7f, 0.3f, 0.2f, 1});
    // categoryItem still names the previous tab here and is replaced only afterwards.
    TintTab(categoryItem.get(), {0.4f, 0.2f, 0.1f, 1});
    categoryItem = tab;
}

void UIRecipeBook::OnSelectRecipe() {
    if (!GameLoader::instance || GameLoader::instance->GetCurrentSceneType() != SceneType::CafeCooking) return;
    engine::UIButton* button = engine::UIButton::current;
    engine::Object* row = button ? button->object()->parent() : nullptr;
    for (auto& [index, slot] : dicFoodSlotInfo) {
        if (!row || slot.slotObject.get() != row) continue;
        // A row without a recipe pins nothing and does not notify the story.
        if (UICooking::instance && slot.itemInfo) {
            UICooking::instance->OnRecipePin(slot.itemInfo->ID);
            if (StoryTrigger_Base::instance) StoryTrigger_Base::instance->OnSelectRecipeMenu();
        }
        break;
    }
    // Runs whether or not a row matched, and is subject to the shared delay: a recipe tapped
    // within 0.75 s of opening is pinned while the book stays open.
    OnCloseUI();
}

void UIRecipeBook::OnShowNewPopUp(int foodId) {
    const ItemRow* item = TableData::instance ? TableData::instance->GetItemDataFromID(foodId) : nullptr;
    if (item && popUp) {
        if (auto* label = engine::FindComponent<engine::UILabel>(popUp.get(), "label")) {
            label->text = engine::Format(TableData::GetText(29), TableData::GetText(item->Name));
            UIUtility::ApplyItemGradeColor(label, static_cast<ItemGrade>(item->Grade));
        }
        if (auto* icon = engine::FindComponent<engine::UISprite>(popUp.get(), "icon")) icon->spriteName = item->Prefab;
        StartRoutine(UIUtility::IE_ShowPanel(true, PanelOf(popUp.get()), true, 0, kFade));
    }
    // Outside the condition, so the pin is redrawn even when the dish is unknown or there is no
    // pop-up.
    if (UICooking::instance) UICooking::instance->RefreshRecipePin();
}

void UIRecipeBook::OnCloseNewPopUp() {
    // Uses its own stamp, set by closing alone, so opening or closing the book does not hold up
    // the pop-up.
    if (Now() - closeDelay <= kPopUpCloseDelay) return;
    StartRoutine(UIUtility::IE_ShowPanel(false, PanelOf(popUp.get()), true, 0, kFade));
    closeDelay = Now();
}

void UIRecipeBook::DisableGuideLabel() {
    // The flag keeps later openings from showing the label again; the lines below hide one that is
    // already visible.
    bDisableGuideLabel = true;
    if (panel)
        if (engine::Object* label = panel->object()->Find("LabelCooking")) label->SetActive(false);
}

// Finds spare rows too, so the object returned may be hidden and carry no recipe.
engine::Object* UIRecipeBook::GetRecipeSlotObject(int slotIndex) const {
    auto it = dicFoodSlotInfo.find(slotIndex);
    return it == dicFoodSlotInfo.end() ? nullptr : it->second.slotObject.get();
}

void UIRecipeBook::CheckUnlockAllRecipe() {
    // The test is strict: 71 unlocked recipes do not pass, 72 do. It runs at every accepted
    // opening.
    if (GameSaveData::instance && GameSaveData::instance->GetUnlockRecipeCount() > kAllRecipesBut)
        GooglePlayServiceManager::IncreamentAchievement(AchievementType::Recipe_73, 20);
}

void UIRecipeBook::ChangeScrollViewDepth(int depth) {
    if (engine::UIPanel* list = scrollView ? scrollView->panel() : nullptr) list->depth = depth;
}

void UIRecipeBook::ForceSelectRecipe(int foodId) {
    for (auto& [index, slot] : dicFoodSlotInfo) {
        engine::Object* row = slot.slotObject.get();
        // Only rows filled by the last refresh can match, so a dish outside the current list is
        // passed over and the list does not move.
        if (!row || !slot.itemInfo || slot.itemInfo->ID != foodId) continue;
        // A row centred before keeps its centring and only switches it on again.
        auto* center = row->GetComponent<UICenterOnNearest>();
        if (!center) center = row->AddComponent<UICenterOnNearest>();
        center->springStrength = 2;
        center->SetEnabled(true);
        StartRoutine(IE_FocusOnChild(center));
    }
}

engine::Routine UIRecipeBook::IE_FocusOnChild(engine::Ref<UICenterOnNearest> center) {
    co_await engine::Wait(1);
    // The row may have been destroyed during the wait, hence the handle and this test.
    if (center) center->SetEnabled(false);
}
