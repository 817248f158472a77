/*
 * Shows the player's items of one kind in a grid of reusable slots. Start builds the first rows
 * from the scene's own row, and RefreshFoodSlot empties the slots and fills them from the save,
 * adding rows when they run out. Opening the screen or picking another tab triggers that refill. A
 * filled slot keeps its own copy of the save entry, which the tap handler and GetFoodSlotTransform
 * read later, so both see the inventory as it was at the last refill.
 */
#include "screens/UIInventory.h"

#include "core/GameSaveData.h"
#include "core/TableData.h"
#include "engine/base/Enum.h"
#include "engine/base/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "screens/UIGameHUD.h"
#include "screens/UIItemInfo.h"
#include "screens/UIScreenSupport.h"
#include "screens/UIUtility.h"
#include "story/StoryTrigger_Base.h"

ENGINE_COMPONENT(UIInventory);

UIInventory* UIInventory::instance = nullptr;

namespace {

constexpr int kRowsAtStart = 6;            // the scene's row and five copies
constexpr float kButtonDebounce = 0.75f;   // opening and closing share one stamp
constexpr float kSelectDebounce = 0.5f;
constexpr float kFade = 0.5f;
constexpr int kIngredientIcon = 64;        // virtual pixels; every other kind 120
constexpr int kOtherIcon = 120;
const engine::Color kTabSelected{0.7f, 0.3f, 0.2f, 1};
const engine::Color kTabIdle{0.4f, 0.2f, 0.1f, 1};

}  // namespace

void UIInventory::Describe(engine::Fields& f) {
    f("panel", &UIInventory::panel);
    f("scrollView", &UIInventory::scrollView);
    f("grid", &UIInventory::grid);
    f("scrollItem", &UIInventory::scrollItem);
    f("filterSprite", &UIInventory::filterSprite);
    f.Method("OnShowUI", &UIInventory::OnShowUI);
    f.Method("OnCloseUI", &UIInventory::OnCloseUI);
    f.Method("OnSelectCategory", &UIInventory::OnSelectCategory);
    f.Method("OnSelectFoodItem", &UIInventory::OnSelectFoodItem);
}

void UIInventory::Awake() { instance = this; }

void UIInventory::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UIInventory::Start() {
    engine::Object* row = scrollItem.get();
    if (!row || !grid) return;
    // The scene's row is registered first and becomes row 0. The clones follow, so slot numbers
    // run on in the order in which the rows are made.
    AddScrollItem(row);
    for (int i = 1; i < kRowsAtStart; ++i) AddScrollItem(engine::Prefabs::Clone(row, grid->object()));
    ResetList();
}

// Registers the children of a row as slots, numbered on from the slots that exist. With four
// children per row, row 0 holds 0 to 3 and row 1 holds 4 to 7, named "04" to "07". Rows are only
// added here, never taken out, so numbers have no gaps and the map's size is the next free one.
void UIInventory::AddScrollItem(engine::Object* row) {
    if (!row || !grid) return;
    // The list's size is the index of the new row, so this must come before the row is appended.
    screens::PlaceListRow(row, grid.get(), static_cast<int>(listReservedScrollItem.size()));
    listReservedScrollItem.emplace_back(row);
    for (engine::Object* child : row->children()) {
        const int number = static_cast<int>(dicInventorySlotInfo.size());
        child->name = engine::Format("{0:00}", number);
        dicInventorySlotInfo[number] = InventorySlot{std::nullopt, engine::Ref<engine::Object>(child)};
        ResetSlot(dicInventorySlotInfo[number]);  // a copy of a filled row must not show its items
    }
    ResetList();
}

void UIInventory::ResetList() {
    if (grid) grid->Reposition();
    if (scrollView) scrollView->ResetPosition();
}

bool UIInventory::IsShow() const { return panel && panel->object()->activeInHierarchy(); }

// Opening and closing share buttonDelay, so a close within 0.75 s of an opening is ignored. The
// check comes before world taps are touched, so a dropped press leaves them as they were. The
// slots are refilled before the fade starts, and the list then goes back to its top position.
void UIInventory::OnShowUI() {
    const float now = screens::SceneNow();
    if (now <= buttonDelay + kButtonDebounce) return;
    buttonDelay = now;
    screens::EnableWorldTaps(false);
    RefreshFoodSlot();
    StartRoutine(UIUtility::IE_ShowPanel(true, panel.get(), true, 0, kFade));
    ResetList();
    if (StoryTrigger_Base::instance) StoryTrigger_Base::instance->OnShowInventory();
    if (UIGameHUD::instance) UIGameHUD::instance->MenuButtonAlpha(0, kFade, 0, true);
}

void UIInventory::OnCloseUI() {
    const float now = screens::SceneNow();
    if (now <= buttonDelay + kButtonDebounce) return;
    buttonDelay = now;
    screens::EnableWorldTaps(true);
    StartRoutine(UIUtility::IE_ShowPanel(false, panel.get(), true, 0, kFade));
    if (UIGameHUD::instance) UIGameHUD::instance->MenuButtonAlpha(1, kFade, 0, true);
}

// Forgets the entry as well as clearing the picture and texts, so a tap on the emptied slot opens
// nothing.
void UIInventory::ResetSlot(InventorySlot& slot) {
    slot.itemInfo.reset();
    engine::Object* o = slot.slotObject.get();
    if (!o) return;
    if (engine::UISprite* icon = screens::Sprite(o, "icon")) {
        icon->spriteName = "";
        icon->object()->SetActive(false);
    }
    screens::SetText(o, "count", "");
    screens::SetText(o, "name", "");
}

// An item without a table row leaves the slot as it was, which is empty after RefreshFoodSlot's
// reset.
void UIInventory::FillSlot(InventorySlot& slot, const ItemSaveData& entry) {
    engine::Object* o = slot.slotObject.get();
    const ItemRow* row = TableData::instance ? TableData::instance->GetItemDataFromID(entry.ID) : nullptr;
    if (!o || !row) return;
    slot.itemInfo = entry;
    if (engine::UISprite* icon = screens::Sprite(o, "icon")) {
        icon->spriteName = row->Prefab;
        // RefreshFoodSlot passes only entries of the kind itemFilter, so the filter stands for the
        // item's own kind here.
        const int size = itemFilter == ItemType::Ingredient ? kIngredientIcon : kOtherIcon;
        icon->width = icon->height = size;
        icon->object()->SetActive(true);
    }
    // An item that doesn't stack (StackCount 1) shows no number.
    screens::SetText(o, "count", row->StackCount == 1 ? "" : std::to_string(entry.Count));
    if (engine::UILabel* name = screens::Label(o, "name")) {
        name->text = TableData::GetText(row->Name);
        UIUtility::ApplyItemGradeColor(name, static_cast<ItemGrade>(row->Grade));
    }
}

// All slots are emptied first, so a shorter list leaves no items of the earlier one behind. The
// number counts only entries that match the filter, so skipped ones leave no holes in the grid.
void UIInventory::RefreshFoodSlot() {
    GameSaveData* save = GameSaveData::instance;
    if (!save) return;
    for (auto& [number, slot] : dicInventorySlotInfo) ResetSlot(slot);
    if (!TableData::instance) return;
    int number = 0;
    for (const ItemSaveData& entry : save->GetInventory().listItems) {
        const ItemRow* row = TableData::instance->GetItemDataFromID(entry.ID);
        if (!row || row->Type != itemFilter) continue;
        // One new row is enough because the number grows by one at a time. With 24 slots, 0 to 23,
        // the 25th match has number 24, finds no slot and adds a row that starts with 24.
        if (!dicInventorySlotInfo.count(number) && scrollItem && grid)
            AddScrollItem(engine::Prefabs::Clone(scrollItem.get(), grid->object()));
        if (auto it = dicInventorySlotInfo.find(number); it != dicInventorySlotInfo.end()) FillSlot(it->second, entry);
        ++number;
    }
}

void UIInventory::OnSelectCategory() {
    engine::UIButton* pressed = engine::UIButton::current;
    engine::Object* tab = pressed ? pressed->object()->parent() : nullptr;
    if (!tab) return;
    const auto kind = engine::EnumFromName<ItemType>(tab->name);
    if (!kind) {
        engine::Log::Warning("UIInventory: tab '" + tab->name + "' is named after no item kind");
        return;
    }
    // A press on the tab already in use skips the refill and only scrolls the list back.
    if (*kind != itemFilter) {
        itemFilter = *kind;
        RefreshFoodSlot();
        engine::UISprite* sprite = tab->GetComponent<engine::UISprite>();
        if (sprite) sprite->color = kTabSelected;
        // Dims the previous tab. At the start filterSprite must be the Ingredient tab's sprite, to
        // agree with itemFilter, or the wrong tab is dimmed on the first change.
        if (filterSprite) filterSprite->color = kTabIdle;
        filterSprite = engine::Ref<engine::UISprite>(sprite);
    }
    ResetList();
}

void UIInventory::OnSelectFoodItem() {
    const float now = screens::SceneNow();
    if (now < selectDelay + kSelectDebounce) return;
    // Stamped before the slot is looked up, so a tap on an empty slot also starts the 0.5 s wait.
    selectDelay = now;
    engine::UIButton* pressed = engine::UIButton::current;
    if (!pressed || !UIItemInfo::instance || !TableData::instance) return;
    engine::Object* slotObject = pressed->object()->parent();
    for (auto& [number, slot] : dicInventorySlotInfo) {
        // The slot is found by object identity, not by its name. An empty one ends the search
        // without a popup.
        if (slot.slotObject.get() != slotObject) continue;
        if (!slot.itemInfo) return;
        if (const ItemRow* row = TableData::instance->GetItemDataFromID(slot.itemInfo->ID))
            UIItemInfo::instance->OnShowUI(row);
        return;
    }
}

// Finds items of the kind now shown; an item held under another tab gives null.
engine::Object* UIInventory::GetFoodSlotTransform(int itemId) const {
    for (const auto& [number, slot] : dicInventorySlotInfo)
        if (slot.itemInfo && slot.itemInfo->ID == itemId) return slot.slotObject.get();
    return nullptr;
}
