#include "screens/UIFoodSelect.h"

#include <string>

#include "core/GameSaveData.h"
#include "core/TableData.h"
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
#include "screens/UICafe.h"
#include "screens/UIGameHUD.h"
#include "screens/UIUtility.h"
#include "story/StoryTrigger_Base.h"
#include "world/EatingFoodGenerator.h"
#include "world/InputReceiver.h"
#include "world/ServingFoodGenerator.h"

ENGINE_COMPONENT(UIFoodSelect);

UIFoodSelect* UIFoodSelect::instance = nullptr;

namespace {
constexpr float kChoiceDelay = 0.2f;
constexpr float kFade = 0.5f;

void SetText(engine::Object* parent, const char* name, const std::string& text) {
    if (auto* label = engine::FindComponent<engine::UILabel>(parent, name)) label->text = text;
}
}  // namespace

const ItemSaveData* FoodSlotInfo::itemInfo() const {
    if (itemId <= 0 || !GameSaveData::instance) return nullptr;
    for (const ItemSaveData& entry : GameSaveData::instance->GetInventory().listItems)
        if (entry.ID == itemId && entry.Count > 0) return &entry;
    return nullptr;
}

void UIFoodSelect::Describe(engine::Fields& f) {
    f("panel", &UIFoodSelect::panel);
    f("scrollView", &UIFoodSelect::scrollView);
    f("grid", &UIFoodSelect::grid);
    f("scrollItem", &UIFoodSelect::scrollItem);
    f.Method("OnShowUI", &UIFoodSelect::OnShowUI);
    f.Method("OnCloseUI", &UIFoodSelect::OnCloseUI);
    f.Method("OnSelectFoodItem", &UIFoodSelect::OnSelectFoodItem);
}

void UIFoodSelect::Awake() {
    instance = this;
    engine::Object* item = scrollItem.get();
    if (!item || !grid) return;
    AddScrollItem(item);
    for (int i = 1; i < kStartSlots; ++i) AddScrollItem(engine::Prefabs::Clone(item, grid->object()));
    grid->Reposition();
    if (scrollView) scrollView->ResetPosition();
}

void UIFoodSelect::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UIFoodSelect::AddScrollItem(engine::Object* item) {
    if (!item || !grid) return;
    const int index = static_cast<int>(listReservedScrollItem.size());
    item->name = engine::Format("{0:00}", index);
    item->SetParent(grid->object(), false);
    item->localPosition = {0, 0, 0};
    item->localScale = {1, 1, 1};
    listReservedScrollItem.emplace_back(item);
    dicFoodSlotInfo[index] = FoodSlotInfo{0, engine::Ref<engine::Object>(item)};
}

void UIFoodSelect::EnableWorldTaps(bool on) {
    if (InputReceiver::instance) InputReceiver::instance->SetEnabled(on);
}

void UIFoodSelect::OnShowUI(FoodSelectMode mode) {
    curSelectedMode = mode;
    EnableWorldTaps(false);
    RefreshFoodSlot(true);
    // Moved aside once: a second opening in the scene leaves the bar where it is.
    if (UIGameHUD::instance && !bStatusIconMoved) {
        UIGameHUD::instance->ChangeStatusIconPosition({kStatusIconShift, 0, 0});
        bStatusIconMoved = true;
    }
    StartRoutine(UIUtility::IE_ShowPanel(true, panel.get(), false, 0, kFade));
    if (grid) grid->Reposition();
    if (scrollView) scrollView->ResetPosition();
}

void UIFoodSelect::OnCloseUI() {
    EnableWorldTaps(true);
    StartRoutine(UIUtility::IE_ShowPanel(false, panel.get(), false, 0, kFade));
}

void UIFoodSelect::OnSelectFoodItem() {
    if (curSelectedMode == FoodSelectMode::RoomServe) OnRoomServing();
    else OnRoomEat();
}

bool UIFoodSelect::TakeDebounce() {
    const float now = engine::Time::timeSinceLevelLoad();
    if (now - generateDealy < kChoiceDelay) return false;
    generateDealy = now;
    return true;
}

FoodSlotInfo* UIFoodSelect::PressedSlot() {
    engine::UIButton* button = engine::UIButton::current;
    engine::Object* row = button ? button->object()->parent() : nullptr;
    if (!row) return nullptr;
    for (auto& [index, slot] : dicFoodSlotInfo)
        if (slot.slotObject.get() == row && slot.itemInfo()) return &slot;
    return nullptr;
}

// The generator takes the dish (eating or serving): it leaves the inventory
// only when the generator accepted it.
template <class Generator>
void UIFoodSelect::ChooseFood(Generator* generator, bool serving) {
    if (generator && !generator->CanSelectFood()) return;
    if (!TakeDebounce()) return;
    if (serving && UICafe::instance && !UICafe::instance->CanEatFood()) return;
    FoodSlotInfo* slot = PressedSlot();
    if (!slot || !GameSaveData::instance || !generator) return;
    const int id = slot->itemId;
    if (!generator->GenerateFood(id)) return;
    GameSaveData::instance->RemoveItem(id, 1);
    RefreshFoodAll(false, false);
    if (StoryTrigger_Base::instance) StoryTrigger_Base::instance->OnSelectFood();
}

void UIFoodSelect::OnRoomEat() { ChooseFood(EatingFoodGenerator::instance, false); }

void UIFoodSelect::OnRoomServing() { ChooseFood(ServingFoodGenerator::instance, true); }

void UIFoodSelect::RefreshFoodAll(bool force, bool resetScroll) {
    bool rebuild = force;
    for (auto& [index, slot] : dicFoodSlotInfo) {
        if (!slot.itemInfo()) rebuild = true;
        else RefreshSlot(slot);
    }
    if (rebuild) RefreshFoodSlot(resetScroll);
}

void UIFoodSelect::RefreshFoodSlot(bool resetScroll) {
    GameSaveData* save = GameSaveData::instance;
    const TableData* tables = TableData::instance;
    if (save && tables) {
        for (auto& [index, slot] : dicFoodSlotInfo) {
            slot.itemId = 0;
            if (engine::Object* o = slot.slotObject.get()) {
                if (engine::Object* icon = o->Find("icon")) icon->SetActive(false);
                SetText(o, "name", "");
                SetText(o, "count", "");
            }
        }
        int index = 0;
        for (const ItemSaveData& entry : save->GetInventory().listItems) {
            const ItemRow* row = tables->GetItemDataFromID(entry.ID);
            if (!row || row->Type != ItemType::Food) continue;
            if (!dicFoodSlotInfo.count(index)) {
                if (!scrollItem || !grid) break;
                AddScrollItem(engine::Prefabs::Clone(scrollItem.get(), grid->object()));
            }
            FoodSlotInfo& slot = dicFoodSlotInfo[index];
            slot.itemId = entry.ID;
            RefreshSlot(slot);
            ++index;
        }
    }
    if (grid) grid->Reposition();
    if (resetScroll && scrollView) scrollView->ResetPosition();
}

void UIFoodSelect::RefreshSlot(FoodSlotInfo& slot) {
    const ItemSaveData* entry = slot.itemInfo();
    engine::Object* o = slot.slotObject.get();
    const ItemRow* row = entry && TableData::instance ? TableData::instance->GetItemDataFromID(entry->ID) : nullptr;
    if (!o || !row) return;
    if (engine::Object* icon = o->Find("icon")) {
        if (auto* sprite = icon->GetComponent<engine::UISprite>()) sprite->spriteName = row->Prefab;
        icon->SetActive(true);
    }
    if (auto* name = engine::FindComponent<engine::UILabel>(o, "name")) {
        name->text = TableData::GetText(row->Name);
        UIUtility::ApplyItemGradeColor(name, static_cast<ItemGrade>(row->Grade));
    }
    SetText(o, "count", std::to_string(entry->Count));
}

FoodSlotInfo* UIFoodSelect::GetFoodSlotInfo(int slotIndex) {
    auto it = dicFoodSlotInfo.find(slotIndex);
    return it == dicFoodSlotInfo.end() ? nullptr : &it->second;
}
