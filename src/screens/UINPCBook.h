#pragma once
// The book of the characters met: one card per unlocked NPC with portrait,
// name, description and the three favourite foods (found ones in colour,
// the others as dark silhouettes), the count of favourites found out of 48,
// the invitation letters with the countdown to the next one, and the
// invitation of a character to the cafe for a letter. It also owns the
// new-card and favourite-food pop-ups, and the letter refill: letters come
// back only while its letter routine runs. Rows are cloned from the scene's
// row, named by index, never removed and refilled at every opening. Under
// the UI root, reached through `instance`.
#include <map>

#include "core/GameEnums.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"

namespace engine {
class Object;
class UIGrid;
class UIPanel;
class UIScrollView;
}  // namespace engine
struct NPCCardRow;

// One card row of the book.
struct NpcCardSlot {
    const NPCCardRow* tableInfo = nullptr;   // the card shown; none for a row without a card
    engine::Ref<engine::Object> slotObject;  // "icon", "name", "desc", "Food/00".."02", invite and food buttons
};

class UINPCBook : public engine::Component {
public:
    // The scene's book; set at creation, cleared when destroyed.
    static UINPCBook* instance;

    static constexpr int kAllFavorites = 48;           // favourite foods in the game
    static constexpr int kLetterQuest = 95;            // letters exist once this quest is reached
    static constexpr double kLetterInterval = 300.0;   // seconds per letter
    static constexpr int kLetterRefillCap = 3;         // the refill stops here; adverts may go above

    // Set in the scene.
    engine::Ref<engine::UIScrollView> scrollView;
    engine::Ref<engine::UIGrid> grid;            // the rows' parent
    engine::Ref<engine::UIPanel> panel;          // the book; holds "labelCount"
    engine::Ref<engine::Object> scrollItem;      // row 0 and the template of the others
    engine::Ref<engine::Object> popUp;           // new-card pop-up (a panel): "label", "icon"
    engine::Ref<engine::Object> foodPopUp;       // favourite-food pop-up (a panel): "label", "icon", "food"
    engine::Ref<engine::Object> inviteLetter;    // the letter counter: "count", "time"
    engine::Ref<engine::UIPanel> inspect;        // the food inspection: "Food/00".."02"

    std::map<int, NpcCardSlot> dicNpcSlotInfo;   // row index to row
    float buttonDelay = 0;   // scene time of the last accepted opening or closing
    float closeDelay = 0;    // scene time of the last accepted pop-up close (both pop-ups)
    NpcCardSlot* curSelectedNpcCard = nullptr;   // the card of the last invitation asked for

    void Awake() override;
    void Start() override;  // the scene's row becomes row 0
    void OnDestroy() override;

    // The side menu's NPC-book button (not within 0.75 s of the last opening or closing).
    void OnShowUI();
    void OnCloseUI();
    bool IsShow() const;
    // A card's invite button: asks to invite that card's character, in the cafe hall, for a letter.
    void OnSelectInviteCharacter();
    // Yes of the invitation: spends the letter, closes the book and tells the cafe.
    void OnConfirmInvite();
    // A card's food button: the inspection pop-up under that card.
    void OnSelectInspect();
    void OnCloseInspect();
    // The serving scene: the card of that row id was unlocked.
    void OnShowNewPopUp(int cardId);
    void OnCloseNewPopUp();
    // The serving table: a favourite food found. Holds the screen lock until
    // the pop-up closes; with autoClose it closes itself delay + 4.5 s later.
    void OnShowFoodPopUp(int cardId, int foodItemId, bool autoClose, float delay);
    // The pop-up's button (not within 1 s of the last pop-up close).
    void OnCloseFoodPopUp();
    // (Re)starts the letter routine; one runs at a time.
    void StartRefreshLetter();
    void RefreshCenterItem();
    void ChangeScrollViewDepth(int depth);

    engine::Routine IE_UpdateLetter();
    engine::Routine IE_RefreshCenterItem();

    static void Describe(engine::Fields& f);

private:
    void AddScrollItem(engine::Object* item);
    void AddNpcSlotInfo(int index, engine::Object* item);
    void SetNpcSlotInfo(int index, const NPCCardRow* card);
    void RefreshNpcSlot();
    void RefreshNpcSlot(NpcCardSlot& slot);
    void ResetAllSlotInfo();
    void ResetNpcSlot(NpcCardSlot& slot);
    void RefreshInviteLetter();
    void RefreshLetterCount();
    void RefreshLetterLeftTime();
    void RefreshFavorCount();
    void CheckUnlockAllFavor();
    void CloseFoodPopUp();
    static void ShowFoods(engine::Object* foods, const NPCCardRow& card);
    NpcCardSlot* SlotOfRow(const engine::Object* row);
    bool TakeButtonDelay();
    static bool LettersReached();

    engine::RoutineHandle letterCo;     // the letter routine
    engine::RoutineHandle autoCloseCo;  // the pending automatic close of the food pop-up
};
