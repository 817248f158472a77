/*
 * Shows the quest table as a scrolling list, one row per quest, with its icon, name and
 * description. Rows are kept in a map by index, made once at start and reused: each opening hides
 * them all, then fills and shows as many as the table has quests, cloning more when they run out.
 * World taps are off from opening until closing.
 */
#include "screens/UIQuestBook.h"

#include <string_view>

#include "core/GameSaveData.h"
#include "core/TableData.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "engine/store/Text.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "screens/UIUtility.h"
#include "world/InputReceiver.h"

ENGINE_COMPONENT(UIQuestBook);

UIQuestBook* UIQuestBook::instance = nullptr;

namespace {

constexpr int kSpareRows = 10;  // clones made at start besides the scene's row
constexpr float kFade = 0.5f;

void SetText(engine::Object* parent, std::string_view name, const std::string& text) {
    if (auto* label = engine::FindComponent<engine::UILabel>(parent, name)) label->text = text;
}

void EnableWorldTaps(bool on) {
    if (InputReceiver::instance) InputReceiver::instance->SetEnabled(on);
}

}  // namespace

void UIQuestBook::Describe(engine::Fields& f) {
    f("scrollView", &UIQuestBook::scrollView);
    f("grid", &UIQuestBook::grid);
    f("panel", &UIQuestBook::panel);
    f("scrollItem", &UIQuestBook::scrollItem);
    f.Method("OnShowUI", &UIQuestBook::OnShowUI);
    f.Method("OnCloseUI", &UIQuestBook::OnCloseUI);
}

// The map must start empty, because its size gives the next row's index.
void UIQuestBook::Awake() {
    instance = this;
    dicAnimalSlotInfo.clear();
}

void UIQuestBook::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// The scene's own row goes in first and becomes row 0; ten clones follow, so the indices run from
// 0 to 10. Without the row or the grid no list is built.
void UIQuestBook::Start() {
    engine::Object* row = scrollItem.get();
    if (!row || !grid) return;
    AddScrollItem(row);
    for (int i = 0; i < kSpareRows; ++i) AddScrollItem(engine::Prefabs::Clone(row, grid->object()));
    grid->Reposition();
    if (scrollView) scrollView->ResetPosition();
}

// Indices stay contiguous because rows are only ever added. Index 3 is named "03". Position and
// scale are reset after the reparenting, so a clone carries over neither from its template.
void UIQuestBook::AddScrollItem(engine::Object* item) {
    if (!item || !grid) return;
    const int index = static_cast<int>(dicAnimalSlotInfo.size());
    item->name = engine::Format("{0:00}", index);
    item->SetParent(grid->object(), false);
    item->localPosition = {0, 0, 0};
    item->localScale = {1, 1, 1};
    dicAnimalSlotInfo[index] = QuestBookSlot{nullptr, engine::Ref<engine::Object>(item)};
}

// Rows are filled before the grid is laid out, so the layout sees which ones are active. Without
// save data the rows stay as they were, but the panel still opens.
void UIQuestBook::OnShowUI() {
    EnableWorldTaps(false);
    if (GameSaveData::instance) RefreshQuestSlot();
    StartRoutine(UIUtility::IE_ShowPanel(true, panel.get(), true, 0, kFade));
    if (grid) grid->Reposition();
    if (scrollView) scrollView->ResetPosition();
}

// World taps return at once, while the panel is still fading out.
void UIQuestBook::OnCloseUI() {
    EnableWorldTaps(true);
    StartRoutine(UIUtility::IE_ShowPanel(false, panel.get(), true, 0, kFade));
}

void UIQuestBook::ChangeScrollViewDepth(int depth) {
    if (engine::UIPanel* list = scrollView ? scrollView->panel() : nullptr) list->depth = depth;
}

// Resetting first hides rows left over from an earlier fill. With 11 rows and 12 quests, index 11
// is not found and one more row is cloned; if the template or grid is gone, filling stops there.
void UIQuestBook::RefreshQuestSlot() {
    ResetAllSlotInfo();
    if (!TableData::instance) return;
    int index = 0;
    for (const auto& entry : TableData::instance->GetQuestInfo()) {
        if (!dicAnimalSlotInfo.count(index)) {
            if (!scrollItem || !grid) return;
            AddScrollItem(engine::Prefabs::Clone(scrollItem.get(), grid->object()));
        }
        // The entry is bound by reference, so this is the address of the container's row and not
        // of a loop copy.
        SetQuestSlotInfo(index, &entry.row);
        RefreshQuestSlot(index);
        ++index;
    }
}

void UIQuestBook::SetQuestSlotInfo(int index, const QuestRow* row) {
    auto it = dicAnimalSlotInfo.find(index);
    if (it != dicAnimalSlotInfo.end()) it->second.questInfo = row;
}

// A row becomes visible only here, once it has an object and a quest; otherwise it stays hidden
// from the reset.
void UIQuestBook::RefreshQuestSlot(int index) {
    auto it = dicAnimalSlotInfo.find(index);
    if (it == dicAnimalSlotInfo.end()) return;
    const QuestRow* row = it->second.questInfo;
    engine::Object* slot = it->second.slotObject.get();
    if (!slot || !row || !TableData::instance) return;
    slot->SetActive(true);
    if (auto* icon = engine::FindComponent<engine::UISprite>(slot, "icon")) icon->spriteName = row->Icon;
    SetText(slot, "name", TableData::GetText(row->Name));
    SetText(slot, "desc", TableData::GetText(row->Desc));
}

void UIQuestBook::ResetAllSlotInfo() {
    for (auto& [index, slot] : dicAnimalSlotInfo) ResetQuestSlot(index);
}

// Changes values and never adds or erases entries, which lets ResetAllSlotInfo call it while
// looping over the same map.
void UIQuestBook::ResetQuestSlot(int index) {
    auto it = dicAnimalSlotInfo.find(index);
    if (it == dicAnimalSlotInfo.end()) return;
    it->second.questInfo = nullptr;
    if (engine::Object* slot = it->second.slotObject.get()) slot->SetActive(false);
}
