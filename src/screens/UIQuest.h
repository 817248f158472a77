#pragma once
// The quest popups of a play scene: the new-quest popup, the quest-cleared
// popup, the silent clear, the item-received popup and the full-screen button
// lock that also makes the tap router ignore world taps. One component under
// the UI root, reached through `instance`. ProgressString is the progress
// suffix that the HUD's quest box puts behind a quest's name.
#include <map>
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "engine/scene/Component.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"

namespace engine {
class UIPanel;
}
struct QuestRow;

class UIQuest : public engine::Component {
public:
    // The scene's quest popups; set at creation, cleared when destroyed.
    static UIQuest* instance;

    // Set in the scene; each board carries a panel and starts inactive.
    engine::Ref<engine::Object> popUpBoard;       // new-quest popup: "icon", "name", "desc"
    engine::Ref<engine::Object> clearBoard;       // quest-cleared popup: "icon", "name"
    engine::Ref<engine::Object> itemBoard;        // item popup: "icon", "count", "label"
    engine::Ref<engine::Object> buttonLockBoard;  // full-screen blocker of the button lock

    // Scene time (seconds) when the new-quest or clear popup last opened or
    // closed; closes need 1 s after it. 0 at start.
    float closeDelay = 0;
    bool bRefreshHud = false;               // the new-quest popup's close runs the accept sequence
    const QuestRow* popupQuest = nullptr;   // the quest on the new-quest popup; none when its id had no row
    int currentClearQuest = 0;              // the quest being cleared (popup or silent clear)
    bool popUpBlur = false;                 // the item board was opened with blur; its close uses the same
    float closeItemPopupDelay = 0;          // scene time of the last item request or close; 0 at start

    // --- quest view: the quests in progress as a three-slot carousel ---
    engine::Ref<engine::UIPanel> questView;               // set in the scene; inactive at start
    // Set in the scene: exactly three slots, top, centre, bottom, each with
    // its own panel and the children "icon", "name", "desc" and "cancel".
    std::vector<engine::Ref<engine::Object>> listQuestItem;
    // The slot playing each role now; roles turn with the carousel.
    engine::Ref<engine::Object> topQuestItem, mainQuestItem, bottomQuestItem;
    engine::Vec3 topPosition, mainPosition, bottomPosition;  // the slots' local positions at creation
    // The quest of each filled slot (none for an id without a row); its size
    // is the number of quests in the carousel.
    std::map<const engine::Object*, const QuestRow*> dicQuestViewSlot;
    engine::Vec2 movement;                  // drag gathered since the last step, UI world units
    float processDelay = 0;                 // scene time of the last accepted step
    engine::RoutineHandle prevTopCo, prevMainCo, prevBottonCo;  // the slot moves of the last step

    void Awake() override;
    void OnDestroy() override;

    // --- new-quest popup ---
    // Fills the popup with the quest and fades it in after `delay` seconds;
    // the button lock goes on at once. With `refreshHud` its close runs
    // CloseQuestFinished 0.75 s later.
    virtual void OnShowQuestPopup(int questId, bool refreshHud, float delay);
    // The popup's close button; ignored within 1 s of the last open or close.
    void OnCloseQuestPopup();
    // The accept sequence: quest box, start story or unlock, lock off, start code.
    void CloseQuestFinished(const QuestRow* closed);

    // --- clear popup and silent clear ---
    virtual void OnShowClearPopup(int questId);
    // The clear popup's close button: records the clear at once; 0.52 s later
    // the hand-in, the refreshes, the lock off, the clear story and code.
    void OnCloseClearPopup();
    // The clear without a popup: records it, refreshes the quest box, lock on,
    // clear story and code. The caller takes the hand-in before and drops the lock after.
    virtual void OnClearQuest(int questId);

    // --- item popup ---
    // After `delay` seconds (always at least a frame), shows the item with
    // "+ {0}" and its name in its grade colour; closes itself 2 s later.
    virtual void OnShowItemPopUp(int itemId, int count, float delay);
    // The same board for an ingredient; closes itself after 2 s with `autoClose`.
    void OnShowIngredientPopup(IngredientType ingredient, int count, bool autoClose, bool useBlur);
    // Closes the item board; ignored unless more than 1 s passed since the last request or close.
    void OnCloseItemPopup();

    // True while the new-quest or the clear popup is active (fades included).
    bool IsShowPopup() const;
    // The lock board and the tap router's world-tap block, together.
    virtual void EnableButtonLock(bool on);

    // --- quest view ---
    // Assigns the roles and positions from `listQuestItem` (exactly three), at creation.
    void InitQuestDragItem();
    // Refills the view from the save, fades it in and switches world taps off.
    void OnShowQuestView();
    // The view's close button: fades it out and switches world taps on.
    void OnCloseQuestView();
    bool IsShowQuestView() const;
    // The focused quest in the centre slot, the next two in progress above and below.
    void RefreshView();
    void RefreshViewSlot(engine::Object* slot, const QuestRow* row);
    // Pointer movement since the last frame (UI world units): a gathered
    // vertical movement beyond 0.2 turns the carousel one step.
    void OnDragItem(engine::Vec2 delta);
    // One step up or down; refused within 0.2 s of the last one.
    void ProcessMoveUp();
    void ProcessMoveDown();
    void StopAllPrevMoveCo();
    // The centre slot's quest becomes the focused quest.
    void RefreshFocusQuest();
    // Every slot's cancel button; only the centre slot's asks (text 32).
    void OnCancelQuest();
    void OnConfirmRemoveQuest();
    void OnConfirmNo();
    static void DescribeQuestView(engine::Fields& f);

    // The progress suffix of a quest in progress by its clear type, such as
    // " (3/5)"; "" without the save manager, for a quest not in progress and
    // for clear types without a count.
    static std::string ProgressString(const QuestRow* row);

    static void Describe(engine::Fields& f);

private:
    engine::Routine IE_CloseClearPopUp(int questId);
    engine::Routine IE_ItemPopup(int itemId, int count, float delay);
    engine::Routine IE_IngredientPopup(IngredientType ingredient, int count, bool autoClose, bool useBlur);
    void ShowBoard(engine::Object* board, bool show, bool blur, float delay);
    // The clear story after 0.5 s and the quest's clear code, as both clear paths end.
    void PlayClearStory(int questId);
    // One slot's 0.4 s move to a position, alpha, uniform scale and panel depth.
    engine::Routine IE_MOVETO(engine::Vec3 target, engine::Ref<engine::Object> slot, float alpha, float scale,
                              int depth);
    // A step's moves; `up` turns the carousel upward.
    void ProcessMove(bool up);
};
