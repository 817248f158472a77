// The quest view of the quest screens: the quests in progress as a vertical
// carousel of three slots, the focused one in the centre.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/GameSaveData.h"
#include "core/TableData.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "screens/UIGameHUD.h"
#include "screens/UIQuest.h"
#include "screens/UIUtility.h"
#include "screens/UIYesNoButton.h"
#include "story/UICharacter.h"
#include "world/InputReceiver.h"

namespace {

constexpr float kViewFade = 0.5f;
constexpr float kStepDrag = 0.2f;     // UI world units of vertical drag that make one step
constexpr float kStepGap = 0.2f;      // seconds between two accepted steps
constexpr float kMoveTime = 0.4f;     // one slot's move
constexpr float kDimAlpha = 0.5f;     // the view behind the cancel question
constexpr float kDimTime = 0.5f;
constexpr float kRestoreTime = 0.4f;
constexpr int kCancelQuestion = 32;

// How a slot looks in the centre and at the sides.
struct Look {
    float alpha, scale;
    int depth;
};
constexpr Look kCentre{1.0f, 1.0f, 17};
constexpr Look kSide{0.25f, 0.85f, 16};

float Now() { return engine::Time::timeSinceLevelLoad(); }

void SetText(engine::Object* parent, std::string_view name, const std::string& text) {
    if (auto* label = engine::FindComponent<engine::UILabel>(parent, name)) label->text = text;
}

void EnableWorldTaps(bool on) {
    if (InputReceiver::instance) InputReceiver::instance->SetEnabled(on);
}

}  // namespace

void UIQuest::DescribeQuestView(engine::Fields& f) {
    f("questView", &UIQuest::questView);
    f("listQuestItem", &UIQuest::listQuestItem);
    f.Method("OnCloseQuestView", &UIQuest::OnCloseQuestView);
    f.Method("OnCancelQuest", &UIQuest::OnCancelQuest);
}

// Needs exactly three set slots, in the order top, centre, bottom; otherwise nothing is assigned.
// The rest positions are read once here, before any turn has moved a slot, because turns aim at
// these stored positions and not at wherever a slot happens to be.
void UIQuest::InitQuestDragItem() {
    if (listQuestItem.size() != 3 || !listQuestItem[0] || !listQuestItem[1] || !listQuestItem[2]) return;
    topQuestItem = listQuestItem[0];
    mainQuestItem = listQuestItem[1];
    bottomQuestItem = listQuestItem[2];
    topPosition = topQuestItem->localPosition;
    mainPosition = mainQuestItem->localPosition;
    bottomPosition = bottomQuestItem->localPosition;
}

void UIQuest::OnShowQuestView() {
    RefreshView();
    StartRoutine(UIUtility::IE_ShowPanel(true, questView.get(), true, 0, kViewFade));
    EnableWorldTaps(false);
}

void UIQuest::OnCloseQuestView() {
    StartRoutine(UIUtility::IE_ShowPanel(false, questView.get(), true, 0, kViewFade));
    EnableWorldTaps(true);
}

bool UIQuest::IsShowQuestView() const {
    return questView && questView->object()->activeInHierarchy();
}

// ---------------------------------------------------------------- filling

void UIQuest::RefreshView() {
    GameSaveData* save = GameSaveData::instance;
    TableData* tables = TableData::instance;
    if (!save || !tables) return;
    // The map holds the occupied slots, and its size decides in ProcessMove how the carousel
    // turns, so it is rebuilt together with the slots' visibility.
    dicQuestViewSlot.clear();
    for (const engine::Ref<engine::Object>& slot : listQuestItem)
        if (slot) slot->SetActive(false);
    const int focus = save->QuestData.FocusQuestID;
    const QuestRow* focused = tables->GetQuestFromID(focus);
    // A focus ID without a table row leaves every slot hidden and the map empty, so drags then
    // move nothing.
    if (!focused) return;
    RefreshViewSlot(mainQuestItem.get(), focused);
    if (mainQuestItem) dicQuestViewSlot[mainQuestItem.get()] = focused;
    // The other quests fill the top first, then the bottom, in saved order. With quests 5, 7, 9
    // and focus 7, the centre shows 7, the top 5 and the bottom 9. With two quests the occupied
    // pair is thus centre and top, which the two-slot swap relies on. Further quests get no slot.
    engine::Object* sides[] = {topQuestItem.get(), bottomQuestItem.get()};
    size_t next = 0;
    for (const QuestInfo& info : save->QuestData.listQuestInfo) {
        if (info.QuestID == focus) continue;
        if (next == std::size(sides)) break;
        engine::Object* slot = sides[next++];
        const QuestRow* row = tables->GetQuestFromID(info.QuestID);
        RefreshViewSlot(slot, row);
        if (slot) dicQuestViewSlot[slot] = row;  // counted even without a row
    }
}

// A null row leaves the slot hidden, as RefreshView has just switched it off.
void UIQuest::RefreshViewSlot(engine::Object* slot, const QuestRow* row) {
    if (!slot || !row) return;
    slot->SetActive(true);
    UIUtility::ApplyIconAndAtlas(engine::FindComponent<engine::UISprite>(slot, "icon"), row->Icon);
    // A positive ProgressName replaces the plain name; the progress string is appended in both
    // cases.
    SetText(slot, "name", TableData::GetText(row->ProgressName > 0 ? row->ProgressName : row->Name) +
                              ProgressString(row));
    SetText(slot, "desc", TableData::GetText(row->Desc));
    if (engine::Object* cancel = slot->Find("cancel")) cancel->SetActive(row->CanReset == 1);
}

// ---------------------------------------------------------------- turning

void UIQuest::OnDragItem(engine::Vec2 delta) {
    // Deltas add up over calls until the vertical sum passes the threshold. Three calls of 0.08
    // give 0.08, 0.16, 0.24, and the third makes a step. One call of 0.9 also makes a single step,
    // since the whole sum is dropped afterwards.
    movement = movement + delta;
    if (std::fabs(movement.y) <= kStepDrag) return;
    if (movement.y > 0) ProcessMoveUp();
    else ProcessMoveDown();
    movement = {0, 0};  // a refused step drops its movement too
}

void UIQuest::ProcessMoveUp() { ProcessMove(true); }

void UIQuest::ProcessMoveDown() { ProcessMove(false); }

void UIQuest::ProcessMove(bool up) {
    if (!(Now() > processDelay + kStepGap)) return;
    processDelay = Now();
    // Steps may follow each other after 0.2 s while a move lasts 0.4 s, so earlier moves can still
    // be running. They must stop first, or two routines would write the same slot in one frame.
    // The new move continues from wherever the slot was left.
    StopAllPrevMoveCo();
    auto move = [this](engine::Ref<engine::Object>& slot, engine::Vec3 to, const Look& look) {
        return StartRoutine(IE_MOVETO(to, slot, look.alpha, look.scale, look.depth));
    };
    const size_t count = dicQuestViewSlot.size();
    if (count == 2) {
        // Two quests swap the centre and the top whichever way the drag goes.
        prevTopCo = move(topQuestItem, mainPosition, kCentre);
        prevMainCo = move(mainQuestItem, topPosition, kSide);
        std::swap(topQuestItem, mainQuestItem);
    } else if (count == 3) {
        // Copies of the three handles, because the fields are reassigned below and each would
        // otherwise be overwritten before it was read.
        engine::Ref<engine::Object> top = topQuestItem, main = mainQuestItem, bottom = bottomQuestItem;
        // With A, B, C from top to bottom, a drag up gives B, C, A and a drag down gives C, A, B.
        // The slot that wraps round travels straight between top and bottom with the side look.
        if (up) {
            prevTopCo = move(top, bottomPosition, kSide);
            prevMainCo = move(main, topPosition, kSide);
            prevBottonCo = move(bottom, mainPosition, kCentre);
            topQuestItem = main, mainQuestItem = bottom, bottomQuestItem = top;
        } else {
            prevTopCo = move(top, mainPosition, kCentre);
            prevMainCo = move(main, bottomPosition, kSide);
            prevBottonCo = move(bottom, topPosition, kSide);
            topQuestItem = bottom, mainQuestItem = top, bottomQuestItem = main;
        }
    }
    // Must follow the reassignment: the focus is read from mainQuestItem, which already names the
    // new centre while the slots are still travelling.
    RefreshFocusQuest();
}

void UIQuest::StopAllPrevMoveCo() {
    for (engine::RoutineHandle* co : {&prevTopCo, &prevMainCo, &prevBottonCo}) {
        if (*co) StopRoutine(*co);
        *co = {};
    }
}

// Takes the slot handle by value, so the move keeps its own slot when the caller's field is
// pointed at another one. Depth changes at once; position, alpha and scale run linearly from their
// current values.
engine::Routine UIQuest::IE_MOVETO(engine::Vec3 target, engine::Ref<engine::Object> slot, float alpha, float scale,
                                   int depth) {
    if (!slot) co_return;
    auto* panel = slot->GetComponent<engine::UIPanel>();
    if (panel) panel->depth = depth;
    const engine::Vec3 startPosition = slot->localPosition;
    const float startAlpha = panel ? panel->alpha() : 1.0f;
    const float startScale = slot->localScale.x;
    float elapsed = 0;
    // The handle is tested again after every wait, since the slot may be gone by the next frame.
    while (slot) {
        elapsed += engine::Time::deltaTime();
        // Clamping makes the last pass land exactly on the target however long the frame was.
        // After 0.1 s t is 0.25, so an alpha going from 0.25 to 1 stands at 0.4375.
        const float t = std::clamp(elapsed / kMoveTime, 0.0f, 1.0f);
        slot->localPosition = startPosition + (target - startPosition) * t;
        if (panel) panel->SetAlpha(startAlpha + (alpha - startAlpha) * t);
        const float s = startScale + (scale - startScale) * t;
        slot->localScale = {s, s, s};
        if (elapsed >= kMoveTime) break;
        co_await engine::NextFrame();
    }
}

void UIQuest::RefreshFocusQuest() {
    GameSaveData* save = GameSaveData::instance;
    if (!save) return;
    auto it = dicQuestViewSlot.find(mainQuestItem.get());
    // A slot counted without a table row has no ID to store, so the saved focus stays as it was.
    if (it == dicQuestViewSlot.end() || !it->second) return;
    save->ChangeFocusQuest(it->second->ID);
    if (UIGameHUD::instance) UIGameHUD::instance->RefreshQuest(false);
}

// ---------------------------------------------------------------- cancelling

void UIQuest::OnCancelQuest() {
    const engine::UIButton* pressed = engine::UIButton::current;
    // Accepts just the button lying directly under the centre slot; a cancel button on a side slot
    // does nothing.
    if (!pressed || !mainQuestItem || pressed->object()->parent() != mainQuestItem.get()) return;
    if (!UIYesNoButton::instance) return;
    // The answer comes later, so the callbacks hold a handle and test it instead of using a bare
    // this pointer.
    engine::Ref<UIQuest> self(this);
    UIYesNoButton::instance->ShowUI(
        TableData::GetText(kCancelQuestion), "voza_c",
        [self] {
            if (self) self->OnConfirmRemoveQuest();
        },
        [self] {
            if (self) self->OnConfirmNo();
        },
        0);
    StartRoutine(UIUtility::IE_PanelAlpha(questView.get(), kDimAlpha, kDimTime));
}

void UIQuest::OnConfirmRemoveQuest() {
    // The centre slot's quest is looked up when the answer arrives, not remembered from the
    // question, and CanReset is tested again on that row.
    auto it = dicQuestViewSlot.find(mainQuestItem.get());
    const QuestRow* row = it == dicQuestViewSlot.end() ? nullptr : it->second;
    if (row && row->CanReset == 1 && GameSaveData::instance) {
        // The save must change first, because RefreshView rebuilds the slots from its quest list
        // and focus.
        GameSaveData::instance->CancelQuest(row->ID, false);
        RefreshView();
        if (UIGameHUD::instance) UIGameHUD::instance->RefreshQuest(false);
        if (UICharacter::instance) UICharacter::instance->UpdateQuest();
    }
    // The view never stays dimmed behind a question that removed nothing.
    OnConfirmNo();
}

void UIQuest::OnConfirmNo() {
    StartRoutine(UIUtility::IE_PanelAlpha(questView.get(), 1.0f, kRestoreTime));
}
