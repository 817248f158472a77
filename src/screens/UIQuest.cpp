/*
 * Runs the quest popups on boards set in the scene, fading each in and out through routines.
 * Opening a popup stamps a scene time that its close checks, so an early tap on the button does
 * nothing. The accept and clear sequences follow their popup's close after a short wait and carry
 * the closed quest with them, because the shared fields may name another quest by then. The
 * new-quest and clear popups hold the button lock from opening until that sequence is done. A
 * silent clear and an item board reuse the same helpers, and a separate function turns a quest's
 * saved progress into the HUD suffix.
 */
#include "screens/UIQuest.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <vector>

#include "core/GameSaveData.h"
#include "core/QuestTrigger.h"
#include "core/TableData.h"
#include "engine/scene/Object.h"
#include "engine/store/Text.h"
#include "engine/time/Time.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "screens/UIGameHUD.h"
#include "screens/UIUtility.h"
#include "story/StoryTrigger_Base.h"
#include "story/UICharacter.h"
#include "story/UIStory.h"
#include "world/InputReceiver.h"


ENGINE_COMPONENT(UIQuest);

UIQuest* UIQuest::instance = nullptr;

namespace {

constexpr float kBoardFade = 0.5f;         // every popup fades in and out over this
constexpr float kCloseDebounce = 1.0f;     // closes need this long after the last open or close
constexpr float kAcceptDelay = 0.75f;      // new-quest close to the accept sequence
constexpr float kClearCloseDelay = 0.52f;  // clear close to the hand-in and the clear story
constexpr float kStoryDelay = 0.5f;        // the clear story's own wait
constexpr float kStartStoryDelay = 1.5f;   // the start story's wait after the accept
constexpr float kUnlockFade = 0.75f;       // the screen unlock of a quest without a start story
constexpr float kItemShowTime = 2.0f;      // the item board closes itself after this
constexpr int kIngredientPattern = 25;     // "{0}" ingredient name, "{1}" count
constexpr int kItemPattern = 31;           // "{0}" item name

float Now() { return engine::Time::timeSinceLevelLoad(); }

void SetText(engine::Object* parent, std::string_view name, const std::string& text) {
    if (auto* label = engine::FindComponent<engine::UILabel>(parent, name)) label->text = text;
}

// Does nothing in a scene without the story UI, so callers need no check of their own.
void ShowStory(int storyId, float delay) {
    if (UIStory::instance) UIStory::instance->ShowTalk(storyId, nullptr, delay, CharacterType::None, false, -1);
}

// Marks already on show are only updated; otherwise they are all switched on.
void RefreshNpcMarks() {
    UICharacter* overlay = UICharacter::instance;
    if (!overlay) return;
    if (overlay->bNpcMarkShow) overlay->UpdateQuest();
    else overlay->EnableEveryNpcQuestMark(true);
}

// An empty code sends nothing. Both the start code of an accepted quest and the code of a cleared
// one pass through here, so the listener sees the source QuestClear in both cases.
void SendStoryCode(const std::string& code) {
    if (!code.empty() && StoryTrigger_Base::instance)
        StoryTrigger_Base::instance->OnTriggerEvent(code, TriggerSource::QuestClear);
}

void TellDirectorAccepted(int questId) {
    if (StoryTrigger_Base::instance) StoryTrigger_Base::instance->OnAcceptQuest(questId);
}

int Number(std::string_view text) { return engine::ParseInt(text); }

}  // namespace

void UIQuest::Describe(engine::Fields& f) {
    f("popUpBoard", &UIQuest::popUpBoard);
    f("clearBoard", &UIQuest::clearBoard);
    f("itemBoard", &UIQuest::itemBoard);
    f("buttonLockBoard", &UIQuest::buttonLockBoard);
    f.Method("OnCloseQuestPopup", &UIQuest::OnCloseQuestPopup);
    f.Method("OnCloseClearPopup", &UIQuest::OnCloseClearPopup);
    f.Method("OnCloseItemPopup", &UIQuest::OnCloseItemPopup);
    DescribeQuestView(f);
}

// The carousel's roles and positions are read here, before any step has moved the slots.
void UIQuest::Awake() {
    instance = this;
    InitQuestDragItem();
}

// The check keeps a newer component's registration when an older one is destroyed after it.
void UIQuest::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Returns at once while the fade runs as its own routine, so code after a call must not count on
// the board being fully visible or hidden.
void UIQuest::ShowBoard(engine::Object* board, bool show, bool blur, float delay) {
    if (!board) return;
    StartRoutine(UIUtility::IE_ShowPanel(show, board->GetComponent<engine::UIPanel>(), blur, delay, kBoardFade));
}

// ---------------------------------------------------------------- new-quest popup

void UIQuest::OnShowQuestPopup(int questId, bool refreshHud, float delay) {
    // Stamped at the request, not when the fade starts: with a delay of 0.5 s, half of the close's
    // 1 s wait is over before the board begins to appear.
    closeDelay = Now();
    bRefreshHud = refreshHud;
    if (!TableData::instance) return;
    // An unknown id leaves this null and returns before the board or the lock is touched, so no
    // lock is left on without a popup to release it.
    popupQuest = TableData::instance->GetQuestFromID(questId);
    if (!popupQuest) return;
    UIUtility::ApplyIconAndAtlas(engine::FindComponent<engine::UISprite>(popUpBoard.get(), "icon"), popupQuest->Icon);
    SetText(popUpBoard.get(), "name", TableData::GetText(popupQuest->Name));
    SetText(popUpBoard.get(), "desc", TableData::GetText(popupQuest->Desc));
    ShowBoard(popUpBoard.get(), true, true, delay);
    // The lock does not wait for the delay, which keeps other buttons blocked until the board
    // appears.
    EnableButtonLock(true);
}

// A popup opened at 10.0 ignores a tap at 10.6 and accepts one at 11.0. The new stamp then makes a
// second tap during the fade-out fall within the wait, so the accept sequence is not started
// twice.
void UIQuest::OnCloseQuestPopup() {
    if (Now() < closeDelay + kCloseDebounce) return;
    closeDelay = Now();
    ShowBoard(popUpBoard.get(), false, true, 0);
    // Without the accept sequence nothing else would release the lock, so it is dropped here.
    // Otherwise it stays on for the 0.75 s until CloseQuestFinished.
    if (!bRefreshHud) {
        EnableButtonLock(false);
        return;
    }
    // The closed popup's quest: another popup may open before the sequence runs.
    const QuestRow* closed = popupQuest;
    StartRoutine(UIUtility::IE_DelayedEvent([this, closed] { CloseQuestFinished(closed); }, kAcceptDelay));
}

// The quest box is refreshed first, then either the start story is requested or the screen is
// unlocked. A null quest still takes the unlock branch and drops the button lock, so the player is
// not left blocked; only the start code and the director's notice are skipped.
void UIQuest::CloseQuestFinished(const QuestRow* closed) {
    if (UIGameHUD::instance) UIGameHUD::instance->RefreshQuest(true);
    if (UIStory::instance) {
        if (closed && closed->StartStory > 0) ShowStory(closed->StartStory, kStartStoryDelay);
        else UIStory::instance->EnableUILock(false, kUnlockFade);
    }
    EnableButtonLock(false);
    if (!closed) return;
    SendStoryCode(closed->StartTrigger);
    TellDirectorAccepted(closed->ID);
}

// ---------------------------------------------------------------- clear popup and silent clear

void UIQuest::OnShowClearPopup(int questId) {
    // Set before the row lookup, so it changes even when the id has no row and no popup opens.
    currentClearQuest = questId;
    closeDelay = Now();
    if (!TableData::instance) return;
    const QuestRow* row = TableData::instance->GetQuestFromID(questId);
    if (!row) return;
    UIUtility::ApplyIconAndAtlas(engine::FindComponent<engine::UISprite>(clearBoard.get(), "icon"), row->Icon);
    // A positive ProgressName replaces the quest's ordinary name on this board; 0 falls back to
    // Name.
    SetText(clearBoard.get(), "name", TableData::GetText(row->ProgressName > 0 ? row->ProgressName : row->Name));
    ShowBoard(clearBoard.get(), true, true, 0);
    EnableButtonLock(true);
}

// Uses the same time stamp as the new-quest popup, so opening or closing either one delays both.
// Stamping before the clear is recorded keeps a second tap within 1 s from recording it again.
void UIQuest::OnCloseClearPopup() {
    if (Now() < closeDelay + kCloseDebounce) return;
    closeDelay = Now();
    if (GameSaveData::instance) GameSaveData::instance->OnClearQuest(currentClearQuest);
    ShowBoard(clearBoard.get(), false, true, 0);
    // The quest closed here is the one handed in, even if another clear
    // popup opens before the hand-in is due.
    StartRoutine(IE_CloseClearPopUp(currentClearQuest));
}

// The id is a by-value parameter and lives in the coroutine across the wait. The quest items are
// removed before the quest box and NPC marks are refreshed, so both are updated after the hand-in.
// The lock goes off before the story is requested.
engine::Routine UIQuest::IE_CloseClearPopUp(int questId) {
    co_await engine::Wait(kClearCloseDelay);
    if (QuestTrigger::instance) QuestTrigger::instance->OnRemoveQuestItem(questId);
    if (UIGameHUD::instance) UIGameHUD::instance->RefreshQuest(false);
    RefreshNpcMarks();
    EnableButtonLock(false);
    PlayClearStory(questId);
}

// Clears at once with no fade, wait or hand-in. It leaves the button lock on when it returns.
void UIQuest::OnClearQuest(int questId) {
    currentClearQuest = questId;
    if (GameSaveData::instance) GameSaveData::instance->OnClearQuest(questId);
    if (UIGameHUD::instance) UIGameHUD::instance->RefreshQuest(false);
    EnableButtonLock(true);
    PlayClearStory(questId);
}

// The story waits 0.5 s on its own, but the code is sent immediately, so listeners hear of the
// clear before the story begins. A ClearStory of 0 skips the story and still sends the code.
void UIQuest::PlayClearStory(int questId) {
    if (!TableData::instance) return;
    const QuestRow* row = TableData::instance->GetQuestFromID(questId);
    if (!row) return;
    if (row->ClearStory > 0) ShowStory(row->ClearStory, kStoryDelay);
    SendStoryCode(row->StoryTrigger);
}

// ---------------------------------------------------------------- item popup

void UIQuest::OnShowItemPopUp(int itemId, int count, float delay) {
    // Stamped at the request so that the automatic close passes the 1 s check: a request at 10.0
    // with a delay of 0.5 shows the item at about 10.5 and closes it at about 12.5, well after
    // 11.0.
    closeItemPopupDelay = Now();
    StartRoutine(IE_ItemPopup(itemId, count, delay));
}

engine::Routine UIQuest::IE_ItemPopup(int itemId, int count, float delay) {
    co_await engine::Wait(delay);
    // Set after the wait, when this item takes over the board, so that a close made during the
    // delay still uses the blur of what was showing before.
    popUpBlur = true;
    if (!TableData::instance) co_return;
    const ItemRow* row = TableData::instance->GetItemDataFromID(itemId);
    if (!row) co_return;
    engine::Object* board = itemBoard.get();
    if (auto* icon = engine::FindComponent<engine::UISprite>(board, "icon")) icon->spriteName = row->Prefab;
    SetText(board, "count", engine::Format("+ {0}", count));
    if (auto* label = engine::FindComponent<engine::UILabel>(board, "label")) {
        label->text = engine::Format(TableData::GetText(kItemPattern), TableData::GetText(row->Name));
        // The colour comes from the item's grade and goes on the label that was just filled, as
        // the board is reused for items of other grades.
        UIUtility::ApplyItemGradeColor(label, static_cast<ItemGrade>(row->Grade));
    }
    ShowBoard(board, true, true, 0);
    co_await engine::Wait(kItemShowTime);
    OnCloseItemPopup();
}

void UIQuest::OnShowIngredientPopup(IngredientType ingredient, int count, bool autoClose, bool useBlur) {
    StartRoutine(IE_IngredientPopup(ingredient, count, autoClose, useBlur));
}

// Has no wait before the board opens. The fields are filled without suspending after the fade is
// started, so the icon and text change in the same run.
engine::Routine UIQuest::IE_IngredientPopup(IngredientType ingredient, int count, bool autoClose, bool useBlur) {
    popUpBlur = useBlur;
    engine::Object* board = itemBoard.get();
    ShowBoard(board, true, useBlur, 0);
    if (auto* icon = engine::FindComponent<engine::UISprite>(board, "icon")) icon->spriteName = engine::ToLower(engine::EnumName(ingredient));
    // Ingredient names sit in the text table at 1000 plus the enum value; a value of 3 reads text
    // 1003. Renumbering the enum would therefore show wrong names.
    const int nameText = 1000 + static_cast<int>(ingredient);
    SetText(board, "label", engine::Format(TableData::GetText(kIngredientPattern), TableData::GetText(nameText), count));
    if (!autoClose) co_return;
    co_await engine::Wait(kItemShowTime);
    OnCloseItemPopup();
}

// Exactly 1 s after the stamp is still refused here, unlike the other popups. The automatic close
// comes through this check too, so a newer item request within the last second also holds back an
// older item's close.
void UIQuest::OnCloseItemPopup() {
    if (Now() <= closeItemPopupDelay + kCloseDebounce) return;
    closeItemPopupDelay = Now();
    ShowBoard(itemBoard.get(), false, popUpBlur, 0);
}

// ---------------------------------------------------------------- lock and state

bool UIQuest::IsShowPopup() const {
    // Fades count because the boards are active during them. The item board is left out, so
    // callers see false while only an item is showing.
    return (popUpBoard && popUpBoard->activeInHierarchy()) || (clearBoard && clearBoard->activeInHierarchy());
}

// A plain switch, not a counter: a single false releases the lock however many times it was turned
// on.
void UIQuest::EnableButtonLock(bool on) {
    if (buttonLockBoard) buttonLockBoard->SetActive(on);
    if (InputReceiver::instance) InputReceiver::instance->enableObjectTouch = on;
}

// ---------------------------------------------------------------- progress text

std::string UIQuest::ProgressString(const QuestRow* row) {
    GameSaveData* save = GameSaveData::instance;
    if (!row || !save) return "";
    const QuestInfo* info = save->GetPlayingQuest(row->ID);
    if (!info) return "";
    // The saved progress is text and is parsed once for the cases that use it. Cases that count
    // the player's current belongings read the save instead.
    const int progress = Number(info->ProgressValue);
    const std::vector<std::string> fields = engine::Split(row->Value, ";");
    const int fieldCount = static_cast<int>(fields.size());
    // Returns a reference, so the fallback for a missing field must be static to outlive the call.
    auto field = [&](size_t i) -> const std::string& {
        static const std::string empty;
        return i < fields.size() ? fields[i] : empty;
    };
    auto pattern = [](auto a, auto b) { return engine::Format(" ({0}/{1})", a, b); };

    // The number on the right comes from the quest's Value, whose layout depends on the clear
    // type. For "3;5" in this first group the target is field 1, so a progress of 7 is capped and
    // gives " (5/5)".
    switch (row->ClearType) {
        case QuestClearType::GainIngredient:
        case QuestClearType::GainItem:
        case QuestClearType::EatFood:
        case QuestClearType::GainBigIngredient:
            if (fieldCount < 2) return "";
            return pattern(std::min(progress, Number(field(1))), field(1));
        case QuestClearType::GiveItem:
            if (fieldCount < 2) return "";
            // Field 0 is the item and field 1 the amount: "12;3" with five of item 12 owned gives
            // " (3/3)".
            return pattern(std::min(Number(field(1)), save->GetItemCount(Number(field(0)))), field(1));
        case QuestClearType::ForestEnergy:
        case QuestClearType::GiveEnergy:
            return pattern(std::min(Number(field(0)), save->GetForestEnergy()), Number(field(0)));
        case QuestClearType::GiveWood:
            return pattern(std::min(Number(field(0)), save->GetWoodCount()), field(0));
        case QuestClearType::MultyTrigger:
            // Value holds one entry per line here, so the total is the number of lines, not of
            // semicolon fields.
            return pattern(progress, engine::Split(row->Value, "\n").size());
        case QuestClearType::WaitCustomer:
        case QuestClearType::FindFavorFood:
        case QuestClearType::GainSilver:
        case QuestClearType::GainWood:
        case QuestClearType::GainRecipe:
        case QuestClearType::CookingFood:
        case QuestClearType::InviteCustomer:
        case QuestClearType::TriggerCount:
            return pattern(progress, Number(row->Value));
        case QuestClearType::MultiGainItem:
            return pattern(std::min(progress, fieldCount), fieldCount);
        case QuestClearType::MultiGiveItem: {
            // Counts distinct entries owned, not amounts: "4;7;9" with two of item 4 and one of
            // item 9 gives " (2/3)".
            int owned = 0;
            for (const std::string& id : fields)
                if (save->GetItemCount(Number(id)) > 0) ++owned;
            return pattern(owned, fieldCount);
        }
        case QuestClearType::CookingFoodGrade:
            if (fieldCount < 2) return "";
            return pattern(progress, Number(field(1)));
        case QuestClearType::ServingFoodGrade:
            return pattern(progress, Number(field(0)));
        case QuestClearType::DiscoverFavorFood:
            return pattern(std::min(Number(row->Value), save->GetDiscoveredFavorCount()), Number(row->Value));
        case QuestClearType::BuyEdwardShopItem:
            return engine::Format(" ({0}/1)", save->GetItemCount(Number(field(0))));
        default:
            return "";
    }
}
