#pragma once
// The inventory: the held items of one kind at a time in a scrolling grid of
// slots, with a tab per kind. Rows are cloned from the scene's row, named by
// index ("00", "01", ...), never destroyed; slots are numbered across rows.
// Tapping a slot opens the item info popup.
#include <map>
#include <optional>
#include <vector>

#include "core/GameEnums.h"
#include "core/SaveRecords.h"
#include "engine/scene/Component.h"
#include "engine/base/Handle.h"
#include "engine/scene/Registry.h"

namespace engine {
class Object;
class UIGrid;
class UIPanel;
class UIScrollView;
class UISprite;
}  // namespace engine

// One slot of the grid.
struct InventorySlot {
    std::optional<ItemSaveData> itemInfo;  // the inventory entry shown, or none
    engine::Ref<engine::Object> slotObject;
};

class UIInventory : public engine::Component {
public:
    // The scene's inventory; set at creation, cleared when destroyed.
    static UIInventory* instance;

    // Set in the scene.
    engine::Ref<engine::UIPanel> panel;            // the screen; inactive at start
    engine::Ref<engine::UIScrollView> scrollView;  // the list area
    engine::Ref<engine::UIGrid> grid;              // the rows' parent
    engine::Ref<engine::Object> scrollItem;        // row 0 and the template: slots with "icon", "count", "name"
    engine::Ref<engine::UISprite> filterSprite;    // the sprite of the tab selected at start

    ItemType itemFilter = ItemType::Ingredient;    // the kind shown
    std::vector<engine::Ref<engine::Object>> listReservedScrollItem;  // the rows made so far
    std::map<int, InventorySlot> dicInventorySlotInfo;               // every slot by its number
    float buttonDelay = 0;   // scene time of the last accepted opening or closing
    float selectDelay = 0;   // scene time of the last accepted slot tap

    void Awake() override;
    void Start() override;  // the scene's row and five copies
    void OnDestroy() override;

    // Switches world taps off, refills the slots and fades the screen in.
    void OnShowUI();
    // Switches world taps on and fades the screen out.
    void OnCloseUI();
    // Tab buttons: the tab is the pressed button's parent, named by an item kind.
    void OnSelectCategory();
    // Slot buttons: opens the item info of the pressed button's parent slot.
    void OnSelectFoodItem();
    bool IsShow() const;
    // The first slot, by number, that shows `itemId`; none when no slot does.
    engine::Object* GetFoodSlotTransform(int itemId) const;

    static void Describe(engine::Fields& f);

private:
    void AddScrollItem(engine::Object* row);
    void RefreshFoodSlot();
    void ResetSlot(InventorySlot& slot);
    void FillSlot(InventorySlot& slot, const ItemSaveData& entry);
    void ResetList();
};
