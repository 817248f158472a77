/*
 * Shows floating labels for things gained in the world, taken in turn from a fixed pool. The
 * public handlers take an entry, which also places it over the source, then set its icon and hand
 * the text to ShowEntry, which makes it visible and restarts its tweens. An item gain also
 * refreshes the open harvest counter, while wood, silver and hunger gains do not.
 */
#include "screens/UIItemGet.h"

#include <string>

#include "core/KM_EffectSound.h"
#include "core/TableData.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/store/Text.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "screens/UIItemCount.h"
#include "screens/UITweenTrigger.h"
#include "screens/UIUtility.h"

ENGINE_COMPONENT(UIItemGet);

UIItemGet* UIItemGet::instance = nullptr;

namespace {

void SetIconShown(engine::Object* entry, bool shown) {
    if (engine::Object* icon = entry->Find("Tween/icon")) icon->SetActive(shown);
}

// The harvest counter, when it is open.
void RefreshHarvestCounter() {
    UIItemCount* counter = UIItemCount::instance;
    if (counter && counter->IsShowUI()) counter->RefreshItemCount();
}

}  // namespace

void UIItemGet::Describe(engine::Fields& f) {
    f("itemList", &UIItemGet::itemList);
    f("panel", &UIItemGet::panel);
}

void UIItemGet::Awake() { instance = this; }

void UIItemGet::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Takes the entry at curIndex and moves the index on, wrapping at the end: in a pool of five, 4 is
// followed by (4 + 1) % 5 = 0. Without a source or one of the cameras the entry is still returned,
// at the place it had before.
engine::Object* UIItemGet::TakeEntry(engine::Object* source, engine::Vec3 offset) {
    // An empty pool, or one that shrank under the index, must not be read past its end.
    if (itemList.empty()) return nullptr;
    if (curIndex < 0 || curIndex >= static_cast<int>(itemList.size())) curIndex = 0;
    curItem = itemList[curIndex];
    curIndex = (curIndex + 1) % static_cast<int>(itemList.size());
    engine::Object* entry = curItem.get();
    if (!entry) return nullptr;
    engine::Camera* world = engine::Camera::main();
    engine::UICamera* ui = engine::UICamera::ForObject(entry);
    if (source && world && ui) {
        // The source lives in the world camera's space and the label in the UI camera's, so the
        // position goes through the screen point. The label keeps its own z.
        const engine::Vec3 screen = world->WorldToScreenPoint(source->position());
        const engine::Vec3 at = ui->ScreenToWorld({screen.x, screen.y});
        entry->SetPosition({at.x, at.y, entry->position().z});
        // Added after SetPosition, which would overwrite it otherwise, and in local units rather
        // than world units.
        entry->localPosition += offset;
    }
    return entry;
}

void UIItemGet::ShowEntry(engine::Object* entry, const std::string& text) {
    entry->SetActive(true);
    if (auto* label = engine::FindComponent<engine::UILabel>(entry, "Tween/label")) label->text = text;
    // Pool entries are reused, so the tweens are rewound; without that a reused label would stay
    // where its last run left it.
    if (engine::Object* tween = entry->Find("Tween"))
        if (auto* trigger = tween->GetComponent<UITweenTrigger>()) trigger->RewindTweenAll();
    KM_EffectSound::PlaySound("Bushes", 0);
}

void UIItemGet::OnItemGet(engine::Object* source, int itemId, int count, engine::Vec3 offset, bool showIcon) {
    engine::Object* entry = TakeEntry(source, offset);
    const ItemRow* row = TableData::instance ? TableData::instance->GetItemDataFromID(itemId) : nullptr;
    if (entry && row) {
        if (auto* icon = engine::FindComponent<engine::UISprite>(entry, "Tween/icon")) icon->spriteName = row->Prefab;
        SetIconShown(entry, showIcon);
        UIUtility::ApplyItemGradeColor(engine::FindComponent<engine::UILabel>(entry, "Tween/label"), static_cast<ItemGrade>(row->Grade));
        ShowEntry(entry, engine::Format("{0} +{1}", TableData::GetText(row->Name), count));
    }
    // Runs even when no label could be shown. The counter reads the held count from the save, so a
    // gain must be booked before this call to be counted.
    RefreshHarvestCounter();
}

void UIItemGet::ShowAmount(engine::Object* source, int textId, int amount, engine::Vec3 offset) {
    engine::Object* entry = TakeEntry(source, offset);
    if (!entry) return;
    // The entry may have shown an item's icon on its last use, so it is switched off here.
    SetIconShown(entry, false);
    ShowEntry(entry, engine::Format(TableData::GetText(textId), amount));
}

void UIItemGet::OnWoodGet(engine::Object* source, int amount, engine::Vec3 offset) {
    ShowAmount(source, kWoodText, amount, offset);
}

void UIItemGet::OnSilverGet(engine::Object* source, int amount, engine::Vec3 offset) {
    ShowAmount(source, kSilverText, amount, offset);
}

void UIItemGet::OnHPGet(engine::Object* source, int amount, engine::Vec3 offset) {
    ShowAmount(source, kHungerText, amount, offset);
}
