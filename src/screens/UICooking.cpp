/*
 * Lets the player select ingredients, turns the selection into a dish and updates the inventory to
 * match. The selection lives in dicIngredientInfo, which Awake fills and the other methods rely
 * on: OnSelectItem raises a count, UseIngredient lowers it after cooking and OnReset clears it.
 * OnMakeFood limits the pace and calls GenerateFood, which asks ChooseFood for a recipe, adds the
 * dish to the save, shows it in the kitchen and then takes the ingredients out. Selected units
 * stay in the save until that moment, so selecting alone costs nothing. The recipe pin is separate
 * and only remembers a dish id to draw.
 */
#include "screens/UICooking.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/GameSaveData.h"
#include "core/KM_GameManager.h"
#include "core/TableData.h"
#include "engine/base/Enum.h"
#include "engine/scene/Object.h"
#include "engine/store/Text.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "screens/UIRecipeBook.h"
#include "screens/UIUtility.h"
#include "story/StoryTrigger_Base.h"
#include "story/UICharacter.h"
#include "world/CookingFoodGenerator.h"
#include "world/CookingIngredientGenerator.h"

ENGINE_COMPONENT(UICooking);

UICooking* UICooking::instance = nullptr;

namespace {

constexpr float kMakeDelay = 1;     // seconds between two accepted Make presses
constexpr float kMessageDelay = 1;  // seconds between two not-enough lines

struct SlotView {
    IngredientType type;
    int count;
    int unlock;
};

// Gathers the four numbered column groups of a row into an array so that callers can loop over
// them. The order matters, as ShowRecipeCard matches it to the card's slots 00 to 03.
std::array<SlotView, 4> SlotsOf(const FoodItemRow& f) {
    return {{{f.Type01, f.Count01, f.Unlock01},
             {f.Type02, f.Count02, f.Unlock02},
             {f.Type03, f.Count03, f.Unlock03},
             {f.Type04, f.Count04, f.Unlock04}}};
}

// Relies on the ingredient members standing together in the enum, from Potato to Egg.
bool IsIngredient(IngredientType t) { return t >= IngredientType::Potato && t <= IngredientType::Egg; }

// The two enums are matched by member name, not by number. 0 means that no item has that name.
int ItemIdOf(IngredientType t) {
    std::optional<IngredientItemId> id = SameNamedMember<IngredientItemId>(t);
    return id ? static_cast<int>(*id) : 0;
}

float Now() { return engine::Time::timeSinceLevelLoad(); }

}  // namespace

void UICooking::Describe(engine::Fields& f) {
    f("panel", &UICooking::panel);
    f("pinInfo", &UICooking::pinInfo);
    f.Method("OnShowUI", &UICooking::OnShowUI);
    f.Method("RefreshSlot", &UICooking::RefreshSlot);
    f.Method("OnSelectItem", &UICooking::OnSelectItem);
    f.Method("OnMakeFood", &UICooking::OnMakeFood);
    f.Method("OnCreateFood", &UICooking::OnCreateFood);
    f.Method("OnReset", &UICooking::OnReset);
    f.Method("OnShowRecipe", &UICooking::OnShowRecipe);
    f.Method("RefreshRecipePin", &UICooking::RefreshRecipePin);
}

void UICooking::Awake() {
    instance = this;
    dicIngredientInfo.clear();
    engine::Object* root = panel ? panel->object() : nullptr;
    for (int v = static_cast<int>(IngredientType::Potato); v <= static_cast<int>(IngredientType::Egg); ++v) {
        const auto type = static_cast<IngredientType>(v);
        // The entry is made even when the child is missing, so code that uses buttonTs has to
        // check it.
        dicIngredientInfo[type] = IngredientInfo{0, root ? root->Find(engine::EnumName(type)) : nullptr};
    }
}

void UICooking::OnDestroy() {
    // If another screen has since taken over `instance`, destroying this one must not clear it.
    if (instance == this) instance = nullptr;
}

void UICooking::OnShowUI() {
    StartRoutine(UIUtility::IE_ShowPanel(true, panel.get(), false, 0, 0.5f));
    RefreshSlot();
}

void UICooking::RefreshSlot() {
    const GameSaveData* save = GameSaveData::instance;
    if (!save) return;
    for (auto& [type, info] : dicIngredientInfo) {
        engine::Object* o = info.buttonTs.get();
        auto* label = o ? o->GetComponent<engine::UILabel>() : nullptr;
        if (!label) continue;
        // Ownership is read from the save, not from the selection, so an ingredient stays white
        // even when all its units are already in the pot.
        const bool owned = save->GetItemCount(ItemIdOf(type)) > 0;
        label->color = owned ? engine::Color{1, 1, 1, 1} : engine::Color{0.5f, 0.5f, 0.5f, 1};
    }
}

void UICooking::OnSelectItem() {
    engine::UIButton* button = engine::UIButton::current;
    engine::Object* holder = button ? button->object()->parent() : nullptr;
    if (!holder) return;
    // The tapped ingredient is known only by the name of the button's parent, so renaming that
    // object in the scene makes its taps do nothing.
    std::optional<IngredientType> type = engine::EnumFromName<IngredientType>(holder->name);
    if (!type || !IsIngredient(*type)) return;
    const int itemId = ItemIdOf(*type);
    auto it = dicIngredientInfo.find(*type);
    if (itemId <= 0 || it == dicIngredientInfo.end() || !GameSaveData::instance) return;
    IngredientInfo& info = it->second;
    const int owned = GameSaveData::instance->GetItemCount(itemId);
    // The save still holds the selected units, so the selection is compared with the full stock:
    // with 3 owned, three taps are accepted and the fourth brings the not-enough line.
    if (owned <= 0 || info.usedCount >= owned) {
        NotEnoughIngredient(*type);
        return;
    }
    ++info.usedCount;
    ShowCount(*type, info);
    if (CookingIngredientGenerator::instance) CookingIngredientGenerator::instance->OnGenerateIngredient(*type);
}

void UICooking::NotEnoughIngredient(IngredientType type) {
    // Further refused taps within the delay are dropped silently, so quick tapping does not
    // restart the line.
    if (Now() - errorMessageDelay <= kMessageDelay) return;
    errorMessageDelay = Now();
    const int textId = engine::Random::Range(4, 6);
    // Ingredient names are stored at 1000 plus the type's number: Potato (1) reads text 1001 and
    // Egg (12) text 1012.
    const std::string name = TableData::GetText(1000 + static_cast<int>(type));
    if (UICharacter::instance)
        UICharacter::instance->ShowChatMessage(CharacterType::Voza, engine::Format(TableData::GetText(textId), name), {0, 0}, 0);
}

void UICooking::OnMakeFood() {
    if (Now() - makeFoodDealy > kMakeDelay) {
        makeFoodDealy = Now();
        GenerateFood();
    }
    // Runs for a dropped press as well. After cooking it greys the ingredients whose last unit was
    // used.
    RefreshSlot();
}

const FoodItemRow* UICooking::ChooseFood() const {
    const TableData* tables = TableData::instance;
    const GameSaveData* save = GameSaveData::instance;
    if (!tables || !save) return nullptr;
    auto used = [this](IngredientType t) {
        auto it = dicIngredientInfo.find(t);
        // A type without an entry yields -1, which is below any needed count, so a recipe that
        // asks for it is never covered.
        return it == dicIngredientInfo.end() ? -1 : it->second.usedCount;
    };
    // Counts the different ingredients selected, not their units. The exact match below needs it
    // to notice ingredients the recipe does not use.
    int selectedKinds = 0;
    for (const auto& [type, info] : dicIngredientInfo)
        if (info.usedCount > 0) ++selectedKinds;

    std::vector<const FoodItemRow*> candidates;
    for (const auto& entry : tables->GetFoodItemData()) {
        const FoodItemRow& row = entry.row;
        if (row.Grade > save->UserData.curFoodGrade) continue;
        int needed = 0;
        bool covered = true;
        bool exact = true;
        for (const SlotView& s : SlotsOf(row)) {
            if (s.count <= 0) continue;
            ++needed;
            const int have = used(s.type);
            if (have < s.count) covered = false;
            if (have != s.count) exact = false;
        }
        // A row without any needed ingredient would otherwise count as covered by every selection,
        // even an empty one.
        if (needed == 0 || !covered) continue;
        // The slot comparison sees only the recipe's own ingredients. For a recipe of 2 potatoes,
        // a selection of 2 potatoes and 1 egg matches every slot, but has 2 kinds against 1
        // needed, so it is covered without being exact.
        if (exact && needed == selectedKinds) {
            // An exact match throws out the covered recipes gathered so far and becomes the sole
            // candidate, so the draw below cannot choose another.
            candidates.assign(1, &row);
            break;
        }
        candidates.push_back(&row);
    }
    if (candidates.empty()) return nullptr;
    int total = 0;
    for (const FoodItemRow* c : candidates) total += c->Percentage;
    // The draw is compared with a running sum of the weights. With weights 30 and 70, a draw of 25
    // stops at the first recipe, while 60 passes its sum of 30 and stops at the second, where the
    // sum is 100. If the weights total 0, nothing is drawn and the first candidate is returned.
    const int r = total > 0 ? engine::Random::Range(0, total) : 0;
    int sum = 0;
    for (const FoodItemRow* c : candidates) {
        sum += c->Percentage;
        if (sum >= r) return c;
    }
    return candidates.back();
}

void UICooking::GenerateFood() {
    GameSaveData* save = GameSaveData::instance;
    CookingFoodGenerator* kitchen = CookingFoodGenerator::instance;
    // Everything needed is checked before the first change, so a failed call leaves both the save
    // and the selection as they were.
    if (!KM_GameManager::instance || !TableData::instance || !save || !kitchen) return;
    const FoodItemRow* dish = ChooseFood();
    if (!dish) return;
    const int id = dish->ID;
    if (UICharacter::instance)
        UICharacter::instance->ShowChatMessageAndMotion(CharacterType::Vezez, "", {0, 0}, 0, "Start_Cooking");
    save->AddItem(id, 1);
    kitchen->GenerateFood(id, 0);

    // A well-fed cook sometimes makes one more, from the same ingredients.
    const int hunger = save->UserData.hunger;
    const int r = engine::Random::Range(0, 100);
    // At a hunger of 100 a draw of 6 gives the extra dish and 7 does not; from 160 on, draws up to
    // 19 give it. Below 71 there is no extra dish.
    if ((hunger >= 71 && hunger <= 159 && r < 7) || (hunger >= 160 && r < 20)) {
        save->AddItem(id, 1);
        kitchen->GenerateFood(id, 0.9f);
        if (UICharacter::instance)
            UICharacter::instance->ShowChatMessage(CharacterType::Vezez, TableData::GetText(53), {0, 0}, 0);
    }
    // Called once for both dishes, which is what makes the extra one free of ingredients.
    UseIngredient(*dish);
    // Told last, when the inventory and the selection are already settled, and once per cooking
    // even if two dishes were made.
    if (StoryTrigger_Base::instance) StoryTrigger_Base::instance->OnCookingFood(id);
}

void UICooking::UseIngredient(const FoodItemRow& food) {
    for (const SlotView& s : SlotsOf(food)) {
        if (!IsIngredient(s.type)) continue;
        if (auto it = dicIngredientInfo.find(s.type); it != dicIngredientInfo.end())
            it->second.usedCount = std::max(0, it->second.usedCount - s.count);
        if (GameSaveData::instance) GameSaveData::instance->RemoveItem(ItemIdOf(s.type), s.count);
    }
    for (const auto& [type, info] : dicIngredientInfo) ShowCount(type, info);
}

void UICooking::ShowCount(IngredientType type, const IngredientInfo& info) const {
    engine::Object* count = info.buttonTs ? info.buttonTs->Find("count") : nullptr;
    if (!count) return;
    if (auto* label = count->GetComponent<engine::UILabel>()) label->text = engine::Format("+{0}", info.usedCount);
    // A count of 0 hides the label, so "+0" is never left on view.
    count->SetActive(info.usedCount > 0);
}

// Needs no change to the save, since selected units are not taken out of it before cooking.
void UICooking::OnReset() {
    engine::Object* root = panel ? panel->object() : nullptr;
    for (auto& [type, info] : dicIngredientInfo) {
        info.usedCount = 0;
        engine::Object* count = root ? root->Find(engine::Format("{0}/count", engine::EnumName(type))) : nullptr;
        if (!count) continue;
        if (auto* label = count->GetComponent<engine::UILabel>()) label->text = "";
        count->SetActive(false);
    }
}

void UICooking::OnShowRecipe() {
    if (UIRecipeBook::instance) UIRecipeBook::instance->OnShowUI();
}

void UICooking::OnRecipePin(int foodId) {
    const TableData* tables = TableData::instance;
    if (!tables) return;
    const ItemRow* item = tables->GetItemDataFromID(foodId);
    const FoodItemRow* food = tables->GetFoodItemTable(foodId);
    if (!item || !food || !pinInfo) return;
    // Set only after both table rows and the card were found, so an unknown id leaves the previous
    // pin in place.
    curRecipePin = foodId;
    pinInfo->SetActive(true);
    ShowRecipeCard(pinInfo.get(), *item, *food);
    if (engine::Object* parent = pinInfo->parent())
        if (engine::Object* message = parent->Find("Message")) message->SetActive(false);
}

void UICooking::RefreshRecipePin() {
    if (curRecipePin > 0) OnRecipePin(curRecipePin);
}

// Each part of the card is optional: a missing child is skipped and the rest is still drawn. Being
// static, it works without a cooking screen.
void UICooking::ShowRecipeCard(engine::Object* card, const ItemRow& item, const FoodItemRow& food) {
    if (!card) return;
    const bool unlocked = GameSaveData::instance && GameSaveData::instance->IsUnlockRecipe(item.ID);
    if (auto* icon = engine::FindComponent<engine::UISprite>(card, "icon")) {
        icon->spriteName = item.Prefab;
        // Black at 40 percent opacity shows a locked dish as a faint silhouette.
        icon->color = unlocked ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 0.4f};
    }
    if (auto* name = engine::FindComponent<engine::UILabel>(card, "name")) {
        name->text = TableData::GetText(item.Name);
        UIUtility::ApplyItemGradeColor(name, static_cast<ItemGrade>(item.Grade));
    }
    if (auto* desc = engine::FindComponent<engine::UILabel>(card, "desc")) desc->text = TableData::GetText(item.Desc);
    engine::Object* ingredients = card->Find("Ingredient");
    if (!ingredients) return;
    ingredients->SetActive(true);
    const std::array<SlotView, 4> slots = SlotsOf(food);
    for (int i = 0; i < 4; ++i) {
        engine::Object* slot = ingredients->Find(engine::Format("{0:00}", i));
        if (!slot) continue;
        slot->SetActive(slots[i].type != IngredientType::None);
        // Sprite names are the enum names in lower case, so Potato uses "potato".
        if (auto* sprite = slot->GetComponent<engine::UISprite>()) sprite->spriteName = engine::ToLower(engine::EnumName(slots[i].type));
        if (auto* count = engine::FindComponent<engine::UILabel>(slot, "count"))
            count->text = unlocked || slots[i].unlock > 0 ? std::to_string(slots[i].count) : "?";
    }
}

void UICooking::EnableMakeButton(bool on) {
    engine::Object* make = GetMakeButton();
    if (auto* button = make ? make->GetComponent<engine::UIButton>() : nullptr) button->SetEnabled(on);
}

// Looked up on each call and null without a panel or that child, so callers must check the result.
engine::Object* UICooking::GetMakeButton() const { return panel ? panel->object()->Find("Buttons/Make") : nullptr; }
