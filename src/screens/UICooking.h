#pragma once
// The cooking screen of the kitchen (CafeCooking): one tap per unit puts an
// ingredient into the pot, Make resolves the selection into one dish by
// recipe, puts it in the inventory, takes the used ingredients out and has
// the kitchen show it. A recipe chosen in the recipe book is shown on the pin
// card beside the pot. One per kitchen scene, placed by the scene, reached
// through `instance`.
//
// Layout under `panel`: one child per ingredient, named after its
// IngredientType member, with a label, a child "count" and a button; the Make
// button "Buttons/Make". `pinInfo`: "icon", "name", "desc" and
// "Ingredient/00" to "03" (a sprite with a "count" label); its parent holds
// the hint "Message".
#include <map>

#include "core/GameEnums.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace engine {
class Object;
class UIPanel;
}  // namespace engine
struct FoodItemRow;
struct ItemRow;

// One ingredient's state on the screen.
struct IngredientInfo {
    int usedCount = 0;                     // units selected for the pot
    engine::Ref<engine::Object> buttonTs;  // the ingredient's object, or none
};

class UICooking : public engine::Component {
public:
    // The scene's cooking screen; set at creation, cleared when destroyed.
    static UICooking* instance;

    // Set in the scene.
    engine::Ref<engine::UIPanel> panel;
    engine::Ref<engine::Object> pinInfo;  // the pin card; hidden until a recipe is pinned

    std::map<IngredientType, IngredientInfo> dicIngredientInfo;  // Potato (1) to Egg (12)
    float errorMessageDelay = 0;  // scene time of the last not-enough message
    float makeFoodDealy = 0;      // scene time of the last accepted Make
    int curRecipePin = 0;         // the pinned dish; 0 for none

    void Awake() override;
    void OnDestroy() override;

    // Fades the screen in and tints the ingredients.
    void OnShowUI();
    // Each ingredient's label white when owned, grey when not.
    void RefreshSlot();
    // An ingredient's button: one more unit into the pot, or Voza's not-enough line.
    void OnSelectItem();
    // The Make button: cooks (at most once a second), then tints again.
    void OnMakeFood();
    void OnCreateFood() { OnMakeFood(); }
    // Cooks one dish from the selection; nothing when no recipe is covered.
    void GenerateFood();
    // The dish the selection makes: the first exact match, else a weighted
    // pick among the covered recipes of the player's grade (one random draw);
    // none when no recipe is covered.
    const FoodItemRow* ChooseFood() const;
    // Clears the selection.
    void OnReset();
    // Opens the recipe book.
    void OnShowRecipe();
    // Shows that recipe on the pin card.
    void OnRecipePin(int foodId);
    // Draws the pinned recipe again (after its first cooking unlocked it).
    void RefreshRecipePin();
    void EnableMakeButton(bool on);
    engine::Object* GetMakeButton() const;

    // Draws a recipe card (the pin or a recipe-book row): the dish's icon,
    // dark while the recipe is locked; its name in its grade colour; its
    // description; and its four ingredient slots, with "?" for each count not
    // yet revealed.
    static void ShowRecipeCard(engine::Object* card, const ItemRow& item, const FoodItemRow& food);

    static void Describe(engine::Fields& f);

private:
    void NotEnoughIngredient(IngredientType type);
    void UseIngredient(const FoodItemRow& food);
    void ShowCount(IngredientType type, const IngredientInfo& info) const;
};
