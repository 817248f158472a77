/*
 * Shows how many of one item the player holds. ShowItemCountUI picks the item and opens the panel,
 * and RefreshItemCount reads the count from the save again whenever a caller asks for it.
 */
#include "screens/UIItemCount.h"

#include "core/GameSaveData.h"
#include "core/TableData.h"
#include "engine/ui/UIPanel.h"
#include "screens/UIScreenSupport.h"
#include "screens/UIUtility.h"

ENGINE_COMPONENT(UIItemCount);

UIItemCount* UIItemCount::instance = nullptr;

namespace {
constexpr float kFade = 0.5f;
}

void UIItemCount::Describe(engine::Fields& f) {
    f("panel", &UIItemCount::panel);
    f("label", &UIItemCount::label);
    f("icon", &UIItemCount::icon);
    f.Method("ShowItemCountUI", &UIItemCount::ShowItemCountUI);
}

void UIItemCount::Awake() { instance = this; }

void UIItemCount::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UIItemCount::ShowItemCountUI(int itemId) {
    StartRoutine(UIUtility::IE_ShowPanel(true, panel.get(), false, 0, kFade));
    // Must be set before the refresh, which takes the item from this field.
    curItemID = itemId;
    RefreshItemCount();
}

void UIItemCount::RefreshItemCount() {
    const ItemRow* row = TableData::instance ? TableData::instance->GetItemDataFromID(curItemID) : nullptr;
    GameSaveData* save = GameSaveData::instance;
    // Without a table row or the save, the label and icon keep what they showed before.
    if (!row || !save) return;
    if (label) label->text = engine::Format("{0}", save->GetItemCount(curItemID));
    if (icon) icon->spriteName = row->Prefab;
}

bool UIItemCount::IsShowUI() const { return panel && panel->isActiveAndEnabled(); }
