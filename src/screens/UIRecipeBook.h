#pragma once
// The recipe book: the recipes of the dish table, one tab per food grade the
// player has reached, each row with the dish, its description and its four
// ingredient slots (locked recipes dark, unrevealed counts "?"). In the
// kitchen a tapped row pins its recipe on the cooking screen. It also owns
// the new-recipe pop-up. Rows are cloned from the scene's row, named by
// index, never removed and refilled at every opening. Under the UI root,
// reached through `instance`.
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
struct FoodItemRow;
class UICenterOnNearest;

// One row of the book.
struct RecipeSlot {
    const FoodItemRow* itemInfo = nullptr;   // the recipe shown; none for an empty row
    engine::Ref<engine::Object> slotObject;  // "icon", "name", "desc", "Ingredient/00".."03", a button
};

class UIRecipeBook : public engine::Component {
public:
    // The scene's recipe book; set at creation, cleared when destroyed.
    static UIRecipeBook* instance;

    // Set in the scene.
    engine::Ref<engine::UIPanel> panel;            // "Category/<grade>" tabs and "LabelCooking"
    engine::Ref<engine::UIScrollView> scrollView;
    engine::Ref<engine::UIGrid> grid;              // the rows' parent
    engine::Ref<engine::Object> scrollItem;        // row 0 and the template of the others
    engine::Ref<engine::Object> popUp;             // the new-recipe pop-up (a panel): "label", "icon"
    engine::Ref<engine::Object> categoryItem;      // the highlighted tab

    FoodGrade filterType = FoodGrade::Basic;       // the tab shown
    std::map<int, RecipeSlot> dicFoodSlotInfo;     // row index to row
    float buttonDelay = 0;        // scene time of the last accepted open or close
    float closeDelay = 0;         // scene time of the last accepted pop-up close
    bool bTutorialList = false;   // list only the tutorial recipe
    int TutorialItemID = 200603;
    bool bDisableGuideLabel = false;

    void Awake() override;
    void Start() override;  // the scene's row becomes row 0
    void OnDestroy() override;

    // Opens the book (not within 0.75 s of the last open or close).
    void OnShowUI();
    void OnCloseUI();
    // A tab's button: shows that grade's recipes.
    void OnSelectCategory();
    // A row's button, in the kitchen only: pins the recipe and closes the book.
    void OnSelectRecipe();
    // The first cooking of a dish: its pop-up, and the cooking screen's pin drawn again.
    void OnShowNewPopUp(int foodId);
    void OnCloseNewPopUp();
    // The cooking tutorial: only the tutorial recipe for the rest of the scene.
    void OnShowTutorialList() { bTutorialList = true; }
    // The cooking tutorial: "LabelCooking" hidden for the rest of the scene.
    void DisableGuideLabel();
    // The row's object at that index, or none.
    engine::Object* GetRecipeSlotObject(int slotIndex) const;
    bool IsShow() const;
    // Springs the list to the row of that dish (its centring switched off again 1 s later).
    void ForceSelectRecipe(int foodId);
    engine::Routine IE_FocusOnChild(engine::Ref<UICenterOnNearest> center);
    void ChangeScrollViewDepth(int depth);

    static void Describe(engine::Fields& f);

private:
    void AddScrollItem(engine::Object* item);
    void RefreshRecipeList();
    void RefreshGradeButton();
    void CheckUnlockAllRecipe();
    void EnableWorldTaps(bool on);
    bool TakeButtonDelay();
};
