/*
 * Fills and runs the list of a shop: an opening stores the StoreType, filters the shop table into
 * row objects held by index, and sets the dialog's portrait and texts. A pressed row becomes the
 * pending purchase, waits for the yes of a question, then passes the held, stack and cost tests
 * before the save is touched. storeType is the state the steps share: it picks rows, texts, the
 * Edward rules, the achievement and the closing quest event. Start registers the template as row
 * 0, and later openings clone it only when a shop needs more rows than exist.
 */
#include "screens/UIItemShop.h"

#include "core/GameSaveData.h"
#include "core/QuestTrigger.h"
#include "core/TableData.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "screens/UIGameHUD.h"
#include "screens/UIQuest.h"
#include "screens/UIScreenSupport.h"
#include "screens/UIUtility.h"
#include "screens/UIYesNoButton.h"
#include "services/GooglePlayServiceManager.h"
#include "story/UIStory.h"

ENGINE_COMPONENT(UIItemShop);

UIItemShop* UIItemShop::instance = nullptr;

namespace {

constexpr float kDebounce = 0.75f;   // opening and closing share one stamp
constexpr float kFade = 0.5f;
constexpr float kMenuReturn = 0.75f;
constexpr float kItemPopupDelay = 0.5f;
constexpr float kCaptionSeconds = 2;
constexpr int kTopStrip = 2;
constexpr float kQuestEventDelay = 1.0f;
constexpr int kCapCutText = 2325;    // a purchase the stack cap would cut

// What each shopkeeper shows and asks of a purchase and a closing.
struct Shopkeeper {
    StoreType type;
    const char* portrait;
    int quest;                 // in progress at a closing: the code goes to the quest tracker
    const char* questCode;
    AchievementType achievement;
};
constexpr Shopkeeper kShopkeepers[] = {
    {StoreType::Coco, "coco_c", 23, "Quest_23_1", AchievementType::CocoStore_10},
    {StoreType::Ruby, "ruby_c", 22, "Quest_22_1", AchievementType::RubyStore_10},
    {StoreType::Alain, "alain_c", 24, "Quest_24_1", AchievementType::AlainStore_10},
    {StoreType::Edward, "edward_c", 35, "Quest_35_1", AchievementType::EdwardStore_3},
};

// Null for StoreType::None or any type without an entry, so callers test the result. Such a shop
// gets an empty portrait, no achievement and no quest event. The pointer leads into the constant
// table and stays valid.
const Shopkeeper* KeeperOf(StoreType type) {
    for (const Shopkeeper& k : kShopkeepers)
        if (k.type == type) return &k;
    return nullptr;
}

// Cost kinds: 0 none, 1 silver coins, 2 wood, 3 forest energy.
enum CostKind { kNone = 0, kSilver = 1, kWood = 2, kForestEnergy = 3 };

// The name of the cost's sprite; null for kNone and unknown kinds, which makes SetNeedItemSlotInfo
// leave its box untouched.
const char* CostIcon(int kind) {
    switch (kind) {
        case kSilver: return "SilverCoin";
        case kWood: return "wood";
        case kForestEnergy: return "forestPoint";
        default: return nullptr;
    }
}

// Writes the icon and the amount (30 becomes "x30") but not the box's visibility, which
// RefreshStoreSlot sets.
void SetNeedItemSlotInfo(engine::Object* box, int kind, int amount) {
    const char* icon = CostIcon(kind);
    if (!box || !icon) return;
    if (engine::UISprite* s = screens::Sprite(box, "icon")) s->spriteName = icon;
    screens::SetText(box, "count", engine::Format("x{0}", amount));
}

void Caption(int textId, const char* portrait) {
    if (UIStory::instance) UIStory::instance->ShowAndCloseCaption(textId, kTopStrip, kCaptionSeconds, portrait);
}

}  // namespace

// The strings are names of their own, apart from the C++ ones: "OnShowUI" leads to
// OnShowShopByValue, which casts an int to StoreType and calls the real OnShowUI.
void UIItemShop::Describe(engine::Fields& f) {
    f("scrollView", &UIItemShop::scrollView);
    f("grid", &UIItemShop::grid);
    f("panel", &UIItemShop::panel);
    f("scrollItem", &UIItemShop::scrollItem);
    f.Method("OnShowUI", &UIItemShop::OnShowShopByValue);
    f.Method("OnCloseUI", &UIItemShop::OnCloseUI);
    f.Method("OnSelectItem", &UIItemShop::OnSelectItem);
    f.Method("OnBuyItem", &UIItemShop::OnBuyItem);
}

void UIItemShop::Awake() { instance = this; }

void UIItemShop::OnDestroy() {
    // The test keeps a newer shop registered when an older one is destroyed after the newer one's
    // Awake.
    if (instance == this) instance = nullptr;
}

void UIItemShop::Start() {
    // The template itself becomes row 0, not a copy of it.
    AddScrollItem(scrollItem.get());
    if (grid) grid->Reposition();
    if (scrollView) scrollView->ResetPosition();
}

void UIItemShop::AddScrollItem(engine::Object* row) {
    if (!row || !grid) return;
    // Entries are never erased, so the map's size is the next free index: with rows 0 to 2
    // present, the new one is 3. The refresh relies on indices without gaps.
    const int index = static_cast<int>(dicSlotInfo.size());
    screens::PlaceListRow(row, grid.get(), index);
    // The table row stays null until a refresh assigns one.
    dicSlotInfo[index] = StoreSlot{nullptr, engine::Ref<engine::Object>(row)};
}

bool UIItemShop::IsShow() const { return panel && panel->object()->activeInHierarchy(); }

void UIItemShop::ChangeScrollViewDepth(int depth) {
    if (engine::UIPanel* list = scrollView ? scrollView->panel() : nullptr) list->depth = depth;
}

void UIItemShop::OnShowUI(StoreType type) {
    const float now = screens::SceneNow();
    // With a stamp of 10.0, calls up to and including 10.75 are dropped. The stamp starts at 0, so
    // an opening in the scene's first 0.75 s is dropped too.
    if (now <= buttonDelay + kDebounce) return;
    buttonDelay = now;
    // Stays off for as long as the shop is open; OnCloseUI turns it back on.
    screens::EnableWorldTaps(false);
    StartRoutine(UIUtility::IE_ShowPanel(true, panel.get(), true, 0, kFade));
    // Must precede the two refreshes, which both read storeType.
    storeType = type;
    RefreshStoreSlot(true);
    RefreshTalkDlg();
    if (UIGameHUD::instance) UIGameHUD::instance->MenuButtonAlpha(0, kFade, 0, true);
}

void UIItemShop::OnCloseUI() {
    const float now = screens::SceneNow();
    // A refused closing changes nothing: the panel stays open and world taps stay off.
    if (now <= buttonDelay + kDebounce) return;
    buttonDelay = now;
    screens::EnableWorldTaps(true);
    StartRoutine(UIUtility::IE_ShowPanel(false, panel.get(), true, 0, kFade));
    if (UIGameHUD::instance) UIGameHUD::instance->MenuButtonAlpha(1, kMenuReturn, 0, true);
    // Works after the closing has begun because storeType is not reset.
    CheckQuestEventOnCloseUI();
}

void UIItemShop::RefreshTalkDlg() {
    engine::Object* o = panel ? panel->object() : nullptr;
    if (!o) return;
    const Shopkeeper* keeper = KeeperOf(storeType);
    UIUtility::ApplyIconAndAtlas(screens::Sprite(o, "Talk/icon"), keeper ? keeper->portrait : "");
    // The enum's number selects the texts: a keeper whose value is 2 uses 2102 and 2112.
    // Renumbering StoreType would therefore change what is shown.
    const int value = keeper ? static_cast<int>(storeType) : 0;
    screens::SetText(o, "Talk/label", TableData::GetText(keeper ? 2100 + value : 0));
    screens::SetText(o, "Title/label", TableData::GetText(keeper ? 2110 + value : 0));
}

// The argument's type picks the overload: a bool refreshes the whole list, an int a single row.
// RefreshStoreSlot(0) would mean row 0, not "no scroll reset".
void UIItemShop::RefreshStoreSlot(bool resetScroll) {
    GameSaveData* save = GameSaveData::instance;
    if (save && TableData::instance) {
        // Clearing all rows first leaves the surplus hidden: after a shop with six rows, one with
        // four leaves rows 4 and 5 as spares.
        for (auto& [index, slot] : dicSlotInfo) ResetStoreSlot(index);
        int index = 0;
        for (const auto& entry : TableData::instance->GetStoreInfoData()) {
            const StoreInfoRow& row = entry.row;
            if (row.Type != storeType) continue;
            // A locked row is skipped without using up an index, so the visible rows stay
            // contiguous. A NeedQuest of 0 or less, or an empty NeedEvent, sets no condition.
            if (row.NeedQuest > 0 && !save->IsClearQuest(row.NeedQuest)) continue;
            if (!row.NeedEvent.empty() && !save->IsClearSpecialEvent(row.NeedEvent)) continue;
            if (!dicSlotInfo.count(index)) {
                if (!scrollItem || !grid) break;
                AddScrollItem(engine::Prefabs::Clone(scrollItem.get(), grid->object()));
            }
            // Only the address is kept, so the table row must stay in place while a slot or
            // currentBuyInfo points to it. It must be set before the next call, which reads it.
            dicSlotInfo[index].tableInfo = &row;
            RefreshStoreSlot(index);
            ++index;
        }
    }
    // A purchase passes false, so the list stays where the player had scrolled it.
    if (!resetScroll) return;
    if (grid) grid->Reposition();
    if (scrollView) scrollView->ResetPosition();
}

// Empties the row for reuse; its object and its map entry remain.
void UIItemShop::ResetStoreSlot(int index) {
    auto it = dicSlotInfo.find(index);
    if (it == dicSlotInfo.end()) return;
    it->second.tableInfo = nullptr;
    engine::Object* o = it->second.slotObject.get();
    if (!o) return;
    o->SetActive(false);
    if (engine::UISprite* icon = screens::Sprite(o, "icon")) icon->spriteName = "";
    screens::SetText(o, "name", "");
    screens::SetText(o, "desc", "");
}

void UIItemShop::RefreshStoreSlot(int index) {
    auto it = dicSlotInfo.find(index);
    GameSaveData* save = GameSaveData::instance;
    if (it == dicSlotInfo.end() || !TableData::instance || !save) return;
    engine::Object* o = it->second.slotObject.get();
    const StoreInfoRow* row = it->second.tableInfo;
    if (!o || !row) return;
    o->SetActive(true);
    // With an unknown ItemID the row is still shown with its costs, but without name or icon.
    if (const ItemRow* item = TableData::instance->GetItemDataFromID(row->ItemID)) {
        if (engine::UISprite* icon = screens::Sprite(o, "icon")) icon->spriteName = item->Prefab;
        if (engine::UILabel* name = screens::Label(o, "name")) {
            name->text = TableData::GetText(item->Name);
            UIUtility::ApplyItemGradeColor(name, static_cast<ItemGrade>(item->Grade));
        }
        screens::SetText(o, "desc", TableData::GetText(item->Desc));
        screens::SetText(o, "count", engine::Format("x {0}", row->ItemCount));
        // Edward sells an item only while none is held, so his rows show a check mark for a held
        // item and never a count.
        const bool edward = storeType == StoreType::Edward;
        screens::SetShown(o, "count", !edward);
        screens::SetShown(o, "check", edward && save->GetItemCount(row->ItemID) > 0);
    }
    engine::Object* need00 = o->Find("Need00");
    engine::Object* need01 = o->Find("Need01");
    engine::Object* need02 = o->Find("Need02");
    auto show = [](engine::Object* box, bool on) {
        if (box) box->SetActive(on);
    };
    if (row->Type01 <= 0) {
        // A free row shows no cost at all.
        show(need00, false);
        show(need01, false);
        show(need02, false);
    } else if (row->Type02 <= 0) {
        // A single cost uses the box Need00: Type01 = 1 with Count01 = 50 shows the silver icon
        // and "x50".
        SetNeedItemSlotInfo(need00, row->Type01, row->Count01);
        show(need00, true);
        show(need01, false);
        show(need02, false);
    } else {
        // Two costs use the pair Need01 and Need02 instead, and Need00 is hidden.
        SetNeedItemSlotInfo(need01, row->Type01, row->Count01);
        SetNeedItemSlotInfo(need02, row->Type02, row->Count02);
        show(need00, false);
        show(need01, true);
        show(need02, true);
    }
}

void UIItemShop::OnSelectItem() {
    engine::UIButton* pressed = engine::UIButton::current;
    // The button must be a direct child of the row object, since its parent is compared with the
    // slots' objects.
    engine::Object* rowObject = pressed ? pressed->object()->parent() : nullptr;
    if (!rowObject) return;
    for (auto& [index, slot] : dicSlotInfo) {
        if (slot.slotObject.get() != rowObject) continue;
        currentBuyInfo = slot.tableInfo;
        if (UIYesNoButton::instance) {
            // The answer comes later, when the shop may be gone, so the callback holds a handle
            // and tests it instead of capturing this.
            engine::Ref<UIItemShop> self(this);
            UIYesNoButton::instance->ShowUI(TableData::GetText(2201), "voza_c", [self] {
                if (self) self->OnBuyItem();
            }, nullptr, 0);
        }
        return;
    }
}

// Two costs of one currency are added up before the balance is tested, so a
// purchase is never paid short by the clamp at 0.
bool UIItemShop::CheckNeedItem(const StoreInfoRow& row) const {
    // Indexed by CostKind. Costs of 30 and 20 silver give need[1] = 50, so a balance of 40 is
    // refused although it covers either cost alone.
    int need[4] = {0, 0, 0, 0};
    for (auto [kind, amount] : {std::pair{row.Type01, row.Count01}, std::pair{row.Type02, row.Count02}}) {
        if (kind == kNone) {
            // A kind of none with an amount, like an unknown kind below, makes the row unbuyable.
            if (amount != 0) return false;
        } else if (kind >= kSilver && kind <= kForestEnergy) {
            need[kind] += amount;
        } else {
            return false;
        }
    }
    GameSaveData* save = GameSaveData::instance;
    if (!save) return need[kSilver] == 0 && need[kWood] == 0 && need[kForestEnergy] == 0;
    return save->GetSilverCount() >= need[kSilver] && save->GetWoodCount() >= need[kWood] &&
           save->GetForestEnergy() >= need[kForestEnergy];
}

// Pays one cost without testing the balance, so CheckNeedItem must have passed. kNone falls to the
// default, which lets OnBuyItem pass both costs of a row with one. The HUD is refreshed after the
// spending to show the new balance.
void UIItemShop::OnUseNeedItem(int kind, int amount) {
    GameSaveData* save = GameSaveData::instance;
    if (!save) return;
    UIGameHUD* hud = UIGameHUD::instance;
    switch (kind) {
        case kSilver:
            save->OnUseSilverCoin(amount);
            if (hud) hud->RefreshSilverCoin();
            break;
        case kWood:
            save->OnUseWood(amount);
            if (hud) hud->RefreshWood();
            break;
        case kForestEnergy:
            save->OnUseForestEnergy(amount);
            if (hud) hud->RefreshForestEnergy();
            break;
        default: break;
    }
}

// All conditions are tested here, after the yes, and each refusal returns before the save is
// changed.
void UIItemShop::OnBuyItem() {
    const StoreInfoRow* row = currentBuyInfo;
    GameSaveData* save = GameSaveData::instance;
    if (!row || !TableData::instance) return;
    const int held = save ? save->GetItemCount(row->ItemID) : 0;
    if (storeType == StoreType::Edward && held > 0) {
        Caption(2203, "vezez_c");
        return;
    }
    const ItemRow* item = TableData::instance->GetItemDataFromID(row->ItemID);
    if (!item) return;
    // Items limited to one have their own caption; a StackCount of 0 or less skips both stack
    // tests.
    if (item->StackCount == 1 && held > 0) {
        Caption(2309, "vezez_c");
        return;
    }
    // A purchase the stack cap would cut is refused rather than paid in full for less.
    if (item->StackCount > 1 && held + row->ItemCount > item->StackCount) {
        // With a cap of 99 and a row of 5, holding 95 is refused (100), while holding 94 just fits
        // (99).
        Caption(kCapCutText, "vezez_c");
        return;
    }
    if (!save || !CheckNeedItem(*row)) {
        Caption(2202, "voza_c");
        return;
    }
    OnUseNeedItem(row->Type01, row->Count01);
    OnUseNeedItem(row->Type02, row->Count02);
    save->AddItem(row->ItemID, row->ItemCount);
    if (UIQuest::instance) UIQuest::instance->OnShowItemPopUp(row->ItemID, row->ItemCount, kItemPopupDelay);
    // Brings up Edward's check mark and any rows the purchase has unlocked.
    RefreshStoreSlot(false);
    // Counts one step per purchase, whatever the ItemCount.
    if (const Shopkeeper* keeper = KeeperOf(storeType))
        GooglePlayServiceManager::IncreamentAchievement(keeper->achievement, 1);
}

void UIItemShop::CheckQuestEventOnCloseUI() {
    GameSaveData* save = GameSaveData::instance;
    const Shopkeeper* keeper = KeeperOf(storeType);
    // No purchase is needed: each accepted closing while the keeper's quest is in progress sends
    // its code.
    if (!save || !keeper || !save->IsPlayingQuest(keeper->quest) || !QuestTrigger::instance) return;
    QuestTrigger::instance->OnTriggerActivated(keeper->questCode, TriggerSource::Story, kQuestEventDelay);
}
