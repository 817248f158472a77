/*
 * Fills a popup with an item's icon, name and description and fades it in or out. It keeps no item
 * of its own: the caller passes the table row, which is read before OnShowUI returns.
 */
#include "screens/UIItemInfo.h"

#include "core/TableData.h"
#include "engine/ui/UIPanel.h"
#include "screens/UIScreenSupport.h"
#include "screens/UIUtility.h"

ENGINE_COMPONENT(UIItemInfo);

UIItemInfo* UIItemInfo::instance = nullptr;

namespace {
constexpr float kFade = 0.25f;
}

void UIItemInfo::Describe(engine::Fields& f) {
    f("panel", &UIItemInfo::panel);
    f.Method("OnCloseUI", &UIItemInfo::OnCloseUI);
}

void UIItemInfo::Awake() { instance = this; }

void UIItemInfo::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Without a row or a panel it returns early and leaves an open popup unchanged. The contents are
// set before the fade starts, so the previous item isn't seen.
void UIItemInfo::OnShowUI(const ItemRow* row) {
    if (!row || !panel) return;
    engine::Object* o = panel->object();
    if (engine::UISprite* icon = screens::Sprite(o, "Info/icon")) icon->spriteName = row->Prefab;
    if (engine::UILabel* name = screens::Label(o, "Info/name")) {
        name->text = TableData::GetText(row->Name);
        UIUtility::ApplyItemGradeColor(name, static_cast<ItemGrade>(row->Grade));
    }
    screens::SetText(o, "Info/desc", TableData::GetText(row->Desc));
    StartRoutine(UIUtility::IE_ShowPanel(true, panel.get(), true, 0, kFade));
}

void UIItemInfo::OnCloseUI() { StartRoutine(UIUtility::IE_ShowPanel(false, panel.get(), true, 0, kFade)); }
