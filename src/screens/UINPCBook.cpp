/*
 * Lists the unlocked characters as cards, refills and spends invitation letters, and runs the
 * inspect panel and two pop-ups. Opening the book refills the card rows from the table, updates
 * the letter and favorite counts, and restarts the letter timer. Rows live in dicNpcSlotInfo under
 * consecutive indices from 0; they are reused between openings and cloned when more are needed.
 * Button handlers find their card by walking from the pressed button up to its row object. Opening
 * and closing the book share buttonDelay, while the two pop-ups share closeDelay.
 */
#include "screens/UINPCBook.h"

#include <cmath>
#include <string>

#include "core/GameLoader.h"
#include "core/GameSaveData.h"
#include "core/TableData.h"
#include "engine/base/Enum.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "engine/store/Text.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "screens/UICafe.h"
#include "screens/UICenterOnNearest.h"
#include "screens/UIGameHUD.h"
#include "screens/UIUtility.h"
#include "screens/UIYesNoButton.h"
#include "services/GooglePlayServiceManager.h"
#include "story/StoryTrigger_Base.h"
#include "story/UIStory.h"
#include "world/InputReceiver.h"

ENGINE_COMPONENT(UINPCBook);

UINPCBook* UINPCBook::instance = nullptr;

namespace {

constexpr float kButtonDelay = 0.75f;
constexpr float kPopUpCloseDelay = 1;
constexpr float kFade = 0.5f;
constexpr float kLockFade = 0.75f;
constexpr float kAutoCloseAfter = 4.5f;  // seconds after the pop-up's own delay
constexpr float kLetterTick = 0.1f;      // seconds between two letter refreshes
constexpr int kCenterFromRow = 3;        // the first rows are in view already

float Now() { return engine::Time::timeSinceLevelLoad(); }

engine::UIPanel* PanelOf(engine::Object* o) { return o ? o->GetComponent<engine::UIPanel>() : nullptr; }

// Portrait sprites are named after the character in lower case, so the enum name and the sprite
// name must stay in step.
std::string Portrait(CharacterType type) { return engine::ToLower(engine::EnumName(type)); }

// A missing parent label is skipped silently, so a wrong path shows up as text that does not
// change.
void SetLabel(engine::Object* parent, const char* path, const std::string& text) {
    if (auto* label = engine::FindComponent<engine::UILabel>(parent, path)) label->text = text;
}

void Caption(int textId, int strip, float seconds, const char* portrait) {
    if (UIStory::instance) UIStory::instance->ShowAndCloseCaption(textId, strip, seconds, portrait);
}

}  // namespace

void UINPCBook::Describe(engine::Fields& f) {
    f("scrollView", &UINPCBook::scrollView);
    f("grid", &UINPCBook::grid);
    f("panel", &UINPCBook::panel);
    f("scrollItem", &UINPCBook::scrollItem);
    f("popUp", &UINPCBook::popUp);
    f("foodPopUp", &UINPCBook::foodPopUp);
    f("inviteLetter", &UINPCBook::inviteLetter);
    f("inspect", &UINPCBook::inspect);
    f.Method("OnShowUI", &UINPCBook::OnShowUI);
    f.Method("OnCloseUI", &UINPCBook::OnCloseUI);
    f.Method("OnSelectInviteCharacter", &UINPCBook::OnSelectInviteCharacter);
    f.Method("OnSelectInspect", &UINPCBook::OnSelectInspect);
    f.Method("OnCloseInspect", &UINPCBook::OnCloseInspect);
    f.Method("OnCloseNewPopUp", &UINPCBook::OnCloseNewPopUp);
    f.Method("OnCloseFoodPopUp", &UINPCBook::OnCloseFoodPopUp);
}

void UINPCBook::Awake() {
    instance = this;
    // The slots hold handles to row objects, so the list starts empty and Start registers the
    // template as the first row.
    dicNpcSlotInfo.clear();
}

void UINPCBook::OnDestroy() {
    // Leaves the pointer alone when another book has already registered itself.
    if (instance == this) instance = nullptr;
}

void UINPCBook::Start() {
    // The template is itself used as a card row, not just as a source for clones.
    AddScrollItem(scrollItem.get());
    if (grid) grid->Reposition();
    if (scrollView) scrollView->ResetPosition();
}

void UINPCBook::AddScrollItem(engine::Object* item) {
    if (!item || !grid) return;
    // The current size is the next free index. That holds because rows are not removed one by one,
    // which keeps the indices without gaps.
    AddNpcSlotInfo(static_cast<int>(dicNpcSlotInfo.size()), item);
}

void UINPCBook::AddNpcSlotInfo(int index, engine::Object* item) {
    // Index 3 becomes "03", so names sort in index order up to 99.
    item->name = engine::Format("{0:00}", index);
    item->SetParent(grid->object(), false);
    // Position and scale are reset after the parent is set, so the row starts from the same local
    // values whatever it had before; the grid places it on Reposition.
    item->localPosition = {0, 0, 0};
    item->localScale = {1, 1, 1};
    dicNpcSlotInfo[index] = NpcCardSlot{nullptr, engine::Ref<engine::Object>(item)};
}

bool UINPCBook::TakeButtonDelay() {
    // One stamp serves opening and closing, and it moves only when a tap is accepted, so repeated
    // refused taps do not prolong the 0.75 s wait.
    if (Now() <= buttonDelay + kButtonDelay) return false;
    buttonDelay = Now();
    return true;
}

bool UINPCBook::IsShow() const { return panel && panel->object()->activeInHierarchy(); }

bool UINPCBook::LettersReached() {
    // True also guarantees that GameSaveData::instance exists. The letter methods rely on this and
    // use the save without testing it again.
    return GameSaveData::instance && GameSaveData::instance->IsPlayingOrClearQuest(kLetterQuest);
}

void UINPCBook::OnShowUI() {
    // Must stay first: a refused opening may not switch off the world input, because no close
    // would follow to restore it.
    if (!TakeButtonDelay()) return;
    if (InputReceiver::instance) InputReceiver::instance->SetEnabled(false);
    StartRoutine(UIUtility::IE_ShowPanel(true, panel.get(), true, 0, kFade));
    // Has to precede RefreshCenterItem, which searches the rows filled here.
    RefreshNpcSlot();
    RefreshInviteLetter();
    RefreshLetterCount();
    RefreshFavorCount();
    StartRefreshLetter();
    RefreshCenterItem();
    CheckUnlockAllFavor();
    if (UIGameHUD::instance) UIGameHUD::instance->MenuButtonAlpha(0, 0.5f, 0, false);
}

void UINPCBook::OnCloseUI() {
    // When a close is refused the panel stays open and the input stays off, so the two remain
    // consistent.
    if (!TakeButtonDelay()) return;
    if (InputReceiver::instance) InputReceiver::instance->SetEnabled(true);
    StartRoutine(UIUtility::IE_ShowPanel(false, panel.get(), true, 0, kFade));
    if (UIGameHUD::instance) UIGameHUD::instance->MenuButtonAlpha(1, 0.75f, 0, false);
}

// --- cards

void UINPCBook::ResetNpcSlot(NpcCardSlot& slot) {
    // Dropping the card marks the row as empty. SlotOfRow can still return such a row, so users of
    // a slot test tableInfo.
    slot.tableInfo = nullptr;
    engine::Object* o = slot.slotObject.get();
    if (!o) return;
    // Only hidden, not destroyed, so a later refresh can use the row again.
    o->SetActive(false);
    if (auto* icon = engine::FindComponent<engine::UISprite>(o, "icon")) icon->spriteName = "";
    SetLabel(o, "name", TableData::GetText(23));
    SetLabel(o, "desc", TableData::GetText(24));
}

void UINPCBook::ResetAllSlotInfo() {
    for (auto& [index, slot] : dicNpcSlotInfo) ResetNpcSlot(slot);
}

void UINPCBook::SetNpcSlotInfo(int index, const NPCCardRow* card) {
    if (!dicNpcSlotInfo.count(index)) {
        if (!scrollItem || !grid) return;
        // The new row gets the list's size as its index, which equals the requested one only when
        // indices are asked for in rising order without gaps, as RefreshNpcSlot does.
        AddScrollItem(engine::Prefabs::Clone(scrollItem.get(), grid->object()));
        // AddScrollItem adds nothing for a null clone; without this second test the access below
        // would create a slot with no object.
        if (!dicNpcSlotInfo.count(index)) return;
    }
    NpcCardSlot& slot = dicNpcSlotInfo[index];
    slot.tableInfo = card;
    RefreshNpcSlot(slot);
}

void UINPCBook::RefreshNpcSlot() {
    const GameSaveData* save = GameSaveData::instance;
    const TableData* tables = TableData::instance;
    if (save && tables) {
        // Clearing every row first hides the surplus. With five rows and three unlocked
        // characters, 00 to 02 are filled and 03 and 04 stay hidden.
        ResetAllSlotInfo();
        // Counts unlocked characters, not table entries, so the filled rows are consecutive.
        // IE_RefreshCenterItem depends on that to stop at the first empty row.
        int index = 0;
        // The slot keeps the address of the table's own row, so the entry must be taken by
        // reference; a copy would leave the pointer dangling.
        for (const auto& entry : tables->GetNpcCardData())
            if (save->IsUnlockNpc(entry.row.Type)) SetNpcSlotInfo(index++, &entry.row);
    }
    if (grid) grid->Reposition();
    if (scrollView) scrollView->ResetPosition();
}

// Serves both a card's own "Food" object and the one in the inspect panel. Without a save entry
// for the character the sprites are left as they were.
void UINPCBook::ShowFoods(engine::Object* foods, const NPCCardRow& card) {
    GameSaveData* save = GameSaveData::instance;
    const TableData* tables = TableData::instance;
    const NPCSaveInfo* entry = save ? save->GetNpcInfoFromType(card.Type) : nullptr;
    if (!foods || !tables || !entry) return;
    // The ids and the found flags are matched by position, so both lists must keep the same order.
    // The sprites are the children "00", "01" and "02".
    const int ids[] = {card.Favor01, card.Favor02, card.Favor03};
    const bool found[] = {entry->favor01, entry->favor02, entry->favor03};
    for (int n = 0; n < 3; ++n) {
        auto* sprite = engine::FindComponent<engine::UISprite>(foods, engine::Format("{0:00}", n));
        if (!sprite) continue;
        const ItemRow* item = tables->GetItemDataFromID(ids[n]);
        // An id without an item hides its sprite, and a later card with a valid item shows it
        // again; this matters because rows and the inspect panel are reused.
        sprite->object()->SetActive(item != nullptr);
        if (!item) continue;
        sprite->spriteName = item->Prefab;
        // A favorite not yet found appears as a dark, faint silhouette of the same sprite.
        sprite->color = found[n] ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 0.35f};
    }
}

void UINPCBook::RefreshNpcSlot(NpcCardSlot& slot) {
    engine::Object* o = slot.slotObject.get();
    const NPCCardRow* card = slot.tableInfo;
    if (!TableData::instance || !GameSaveData::instance || !o || !card) return;
    o->SetActive(true);
    if (auto* icon = engine::FindComponent<engine::UISprite>(o, "icon")) icon->spriteName = Portrait(card->Type);
    SetLabel(o, "name", TableData::GetText(card->NameID));
    SetLabel(o, "desc", TableData::GetText(card->Desc));
    ShowFoods(o->Find("Food"), *card);
}

NpcCardSlot* UINPCBook::SlotOfRow(const engine::Object* row) {
    // Compares object identity, so the caller must pass the row itself and not one of its
    // children. The result points into dicNpcSlotInfo.
    if (!row) return nullptr;
    for (auto& [index, slot] : dicNpcSlotInfo)
        if (slot.slotObject.get() == row) return &slot;
    return nullptr;
}

void UINPCBook::RefreshFavorCount() {
    if (!GameSaveData::instance || !panel) return;
    SetLabel(panel->object(), "labelCount",
             engine::Format("{0}/{1}", GameSaveData::instance->GetDiscoveredFavorCount(), kAllFavorites));
}

void UINPCBook::CheckUnlockAllFavor() {
    // Tested at each opening of the book, so an achievement due from earlier play is still
    // reported the next time the book is shown.
    if (GameSaveData::instance && GameSaveData::instance->GetDiscoveredFavorCount() >= kAllFavorites)
        GooglePlayServiceManager::IncreamentAchievement(AchievementType::Favor_48, 20);
}

void UINPCBook::ChangeScrollViewDepth(int depth) {
    if (engine::UIPanel* list = scrollView ? scrollView->panel() : nullptr) list->depth = depth;
}

void UINPCBook::RefreshCenterItem() { StartRoutine(IE_RefreshCenterItem()); }

engine::Routine UINPCBook::IE_RefreshCenterItem() {
    // Waits one frame so that centering comes after the ResetPosition made during the same
    // opening, which would otherwise undo it.
    co_await engine::NextFrame();
    const bool serving = GameLoader::instance && GameLoader::instance->GetCurrentSceneType() == SceneType::CafeRoomServing;
    if (!serving || UICafe::curCharacterType == CharacterType::None) co_return;
    // Starts at index 3. If the character is in rows 0 to 2 no match is found, and the list stays
    // at its top, where that row is visible.
    for (auto it = dicNpcSlotInfo.lower_bound(kCenterFromRow); it != dicNpcSlotInfo.end(); ++it) {
        const NpcCardSlot& slot = it->second;
        // Filled rows come first, so an empty one means no more cards follow.
        if (!slot.tableInfo) break;
        if (slot.tableInfo->Type != UICafe::curCharacterType) continue;
        if (engine::Object* row = slot.slotObject.get())
            if (auto* center = row->GetComponentInChildren<UICenterOnCommand>(true)) center->OnCenter();
        break;
    }
}

// --- letters

void UINPCBook::RefreshInviteLetter() {
    if (inviteLetter) inviteLetter->SetActive(LettersReached());
}

void UINPCBook::RefreshLetterCount() {
    if (!LettersReached() || !inviteLetter) return;
    SetLabel(inviteLetter.get(), "count", std::to_string(GameSaveData::instance->GetLetterCount()));
}

void UINPCBook::StartRefreshLetter() {
    // One routine at a time: every opening restarts it rather than adding another.
    StopRoutine(letterCo);
    letterCo = StartRoutine(IE_UpdateLetter());
}

engine::Routine UINPCBook::IE_UpdateLetter() {
    float counter = 0;
    while (true) {
        co_await engine::NextFrame();
        counter += engine::Time::deltaTime();
        // The first refresh comes a little over 0.1 s after the start. The left time is computed
        // from the saved stamp, so the fraction dropped by the reset does not add up to an error.
        if (counter > kLetterTick) {
            RefreshLetterLeftTime();
            counter = 0;
        }
    }
}

void UINPCBook::RefreshLetterLeftTime() {
    GameSaveData* save = GameSaveData::instance;
    // Also covers a null save, which is why the pointer read above is used below without its own
    // test.
    if (!LettersReached()) return;
    engine::Object* time = inviteLetter ? inviteLetter->Find("time") : nullptr;
    // With the stock full the timer is hidden and the stamp is not touched here.
    if (save->GetLetterCount() >= kLetterRefillCap) {
        if (time) time->SetActive(false);
        return;
    }
    if (time) time->SetActive(true);
    const double s = static_cast<double>(engine::Clock::NowTicks() - save->GetLastLetterTime()) /
                     static_cast<double>(engine::kTicksPerSecond);
    // Time away from the game counts too, since the difference is taken from the saved stamp. At
    // exactly one interval the label still shows "00 : 00", and the letter comes on a later
    // refresh.
    if (s > kLetterInterval) {
        // What is already run of the next interval is dropped with the new stamp.
        const double letters = std::floor(s / kLetterInterval);
        // After 2.5 intervals two letters are added. The limit is compared as a double before the
        // cast, so a very long absence cannot overflow the int.
        save->OnIncreaseLetter(letters >= kLetterRefillCap ? kLetterRefillCap : static_cast<int>(letters));
        // Needed with each grant: with the old stamp kept, the next refresh would add the same
        // letters again.
        save->OnRefreshLetterTime();
        RefreshLetterCount();
        return;
    }
    // With 125.9 s left the label reads "02 : 05", both parts rounded down.
    const double left = kLetterInterval - s;
    if (auto* label = time ? time->GetComponent<engine::UILabel>() : nullptr)
        label->text = engine::Format("{0:00} : {1:00}", static_cast<int>(std::floor(left / 60)),
                                     static_cast<int>(std::floor(std::fmod(left, 60))));
}

// --- invitation

void UINPCBook::OnSelectInviteCharacter() {
    GameSaveData* save = GameSaveData::instance;
    if (!save || !GameLoader::instance || !LettersReached()) return;
    // The checks run from general to specific: the scene, then the letter stock, then the chosen
    // character. The first that fails shows its own caption and no letter is spent.
    if (GameLoader::instance->GetCurrentSceneType() != SceneType::CafeRoom) {
        Caption(2303, 1, 2.5f, "vezez_c");
        return;
    }
    if (save->GetLetterCount() <= 0) {
        Caption(2301, 1, 2.5f, "voza_c");
        return;
    }
    engine::UIButton* button = engine::UIButton::current;
    // The invite button sits directly under the row, so one step up is enough; OnSelectInspect
    // needs two.
    NpcCardSlot* slot = SlotOfRow(button ? button->object()->parent() : nullptr);
    if (!slot) return;
    // Remembered for OnConfirmInvite, which runs later from the dialog and can no longer ask which
    // button was pressed.
    curSelectedNpcCard = slot;
    if (slot->tableInfo && save->CanEnterCafe(slot->tableInfo->Type, false)) {
        if (!UIYesNoButton::instance) return;
        const char* portrait = save->IsPlayingQuest(120) ? "daisy_c" : "voza_c";
        // The dialog may outlive the book, so the callback holds a checked handle instead of a
        // bare pointer.
        engine::Ref<UINPCBook> self(this);
        UIYesNoButton::instance->ShowUI(TableData::GetText(2302), portrait,
                                        [self] {
                                            if (self) self->OnConfirmInvite();
                                        },
                                        nullptr, 0);
        return;
    }
    Caption(2315, 2, 2.0f, "voza_c");
}

// Runs only from the dialog's confirmation, which is why the letter is spent here and not when the
// card is pressed.
void UINPCBook::OnConfirmInvite() {
    GameSaveData* save = GameSaveData::instance;
    if (!save) return;
    save->OnUseLetter();
    RefreshLetterCount();
    OnCloseUI();
    // Reading the slot after closing works because OnCloseUI hides the book without resetting its
    // rows.
    if (UICafe::instance && curSelectedNpcCard && curSelectedNpcCard->tableInfo)
        UICafe::instance->OnInviteCharacter(curSelectedNpcCard->tableInfo->Type);
}

// --- inspection

void UINPCBook::OnSelectInspect() {
    engine::UIButton* button = engine::UIButton::current;
    engine::Object* parent = button ? button->object()->parent() : nullptr;
    NpcCardSlot* slot = SlotOfRow(parent ? parent->parent() : nullptr);
    engine::Object* foods = inspect ? inspect->object()->Find("Food") : nullptr;
    if (foods && slot && slot->slotObject) {
        engine::Vec3 p = foods->position();
        // Only x is taken from the row, so the foods line up with the pressed card while keeping
        // their own height and depth.
        p.x = slot->slotObject->position().x;
        foods->SetPosition(p);
    }
    if (foods && slot && slot->tableInfo) ShowFoods(foods, *slot->tableInfo);
    StartRoutine(UIUtility::IE_ShowPanel(true, inspect.get(), false, 0, kFade));
}

void UINPCBook::OnCloseInspect() { StartRoutine(UIUtility::IE_ShowPanel(false, inspect.get(), false, 0, kFade)); }

// --- pop-ups

void UINPCBook::OnShowNewPopUp(int cardId) {
    const NPCCardRow* card = TableData::instance ? TableData::instance->GetNpcInfoFromItemID(cardId) : nullptr;
    // An id without a card shows nothing, leaving the pop-up as it was.
    if (!card || !popUp) return;
    SetLabel(popUp.get(), "label", engine::Format(TableData::GetText(40), TableData::GetText(card->NameID)));
    if (auto* icon = engine::FindComponent<engine::UISprite>(popUp.get(), "icon")) icon->spriteName = Portrait(card->Type);
    StartRoutine(UIUtility::IE_ShowPanel(true, PanelOf(popUp.get()), true, 0, kFade));
}

void UINPCBook::OnCloseNewPopUp() {
    // closeDelay is shared with the food pop-up, so closing either one, by tap or by timer, makes
    // taps on both close buttons ineffective for one second.
    if (Now() <= closeDelay + kPopUpCloseDelay) return;
    StartRoutine(UIUtility::IE_ShowPanel(false, PanelOf(popUp.get()), true, 0, kFade));
    closeDelay = Now();
    if (StoryTrigger_Base::instance) StoryTrigger_Base::instance->OnCloeNpcBookPopUp();
}

void UINPCBook::OnShowFoodPopUp(int cardId, int foodItemId, bool autoClose, float delay) {
    const TableData* tables = TableData::instance;
    const NPCCardRow* card = tables ? tables->GetNpcInfoFromItemID(cardId) : nullptr;
    const ItemRow* item = tables ? tables->GetItemDataFromID(foodItemId) : nullptr;
    // Tested before the UI lock is taken: returning after it would leave the lock on with no
    // pop-up whose closing releases it.
    if (!card || !item || !foodPopUp) return;
    // Released in CloseFoodPopUp, the common end of the tap and the timer.
    if (UIStory::instance) UIStory::instance->EnableUILock(true, kLockFade);
    if (auto* label = engine::FindComponent<engine::UILabel>(foodPopUp.get(), "label")) {
        label->text = engine::Format(TableData::GetText(45), TableData::GetText(item->Name));
        UIUtility::ApplyItemGradeColor(label, static_cast<ItemGrade>(item->Grade));
    }
    if (auto* icon = engine::FindComponent<engine::UISprite>(foodPopUp.get(), "icon")) icon->spriteName = Portrait(card->Type);
    if (auto* food = engine::FindComponent<engine::UISprite>(foodPopUp.get(), "food")) food->spriteName = item->Prefab;
    StartRoutine(UIUtility::IE_ShowPanel(true, PanelOf(foodPopUp.get()), true, delay, kFade));
    // A later pop-up gets its own full time on screen.
    StopRoutine(autoCloseCo);
    if (autoClose) {
        engine::Ref<UINPCBook> self(this);
        // Timed from this call, so the pop-up's own delay is added: a delay of 1 s closes it after
        // 5.5 s. The active test skips the close when the pop-up is already gone.
        autoCloseCo = StartRoutine(UIUtility::IE_DelayedEvent(
            [self] {
                // Past the tap debounce: a close dropped here would leave the pop-up and the lock up.
                if (self && self->foodPopUp && self->foodPopUp->activeSelf()) self->CloseFoodPopUp();
            },
            delay + kAutoCloseAfter));
    }
}

void UINPCBook::OnCloseFoodPopUp() {
    if (Now() <= closeDelay + kPopUpCloseDelay) return;
    // Cancels the pending automatic close, which could otherwise act on this pop-up again or on
    // one shown soon after.
    StopRoutine(autoCloseCo);
    CloseFoodPopUp();
}

// Does not test the debounce itself, so the timer can close the pop-up at any moment; the tap
// handler makes that test before calling.
void UINPCBook::CloseFoodPopUp() {
    if (UIStory::instance) UIStory::instance->EnableUILock(false, kLockFade);
    StartRoutine(UIUtility::IE_ShowPanel(false, PanelOf(foodPopUp.get()), true, 0, kFade));
    // Stamped for automatic closes as well, so a tap arriving just afterwards does not start a
    // second close.
    closeDelay = Now();
}
