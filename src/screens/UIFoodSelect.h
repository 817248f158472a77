#pragma once
// The list of the dishes in the inventory, in the dining scenes. Choosing a
// dish puts it on the home dining table (RoomEat) or serves it to the cafe
// customer (RoomServe) through the scene's dish generator, and one unit of
// it leaves the inventory. Slots are cloned from the scene's slot, named by
// index ("00", "01", ...), never removed, and refilled at every rebuild. One
// per dining scene, placed by the scene, reached through `instance`.
#include <map>
#include <vector>

#include "core/GameEnums.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace engine {
class Object;
class UIGrid;
class UIPanel;
class UIScrollView;
}  // namespace engine
struct ItemSaveData;

// One slot of the list. It names its inventory entry by item id, so that the
// slot follows the entry's count and never outlives it.
struct FoodSlotInfo {
    int itemId = 0;                          // the entry's item; 0 for an empty slot
    engine::Ref<engine::Object> slotObject;  // "icon", "name", "count" and a button

    // The inventory entry shown, or none (empty slot, no save manager, or the
    // entry has left the inventory).
    const ItemSaveData* itemInfo() const;
};

class UIFoodSelect : public engine::Component {
public:
    // The scene's food list; set at creation, cleared when destroyed.
    static UIFoodSelect* instance;

    // Set in the scene.
    engine::Ref<engine::UIPanel> panel;            // the list; inactive at start
    engine::Ref<engine::UIScrollView> scrollView;
    engine::Ref<engine::UIGrid> grid;              // the slots' parent
    engine::Ref<engine::Object> scrollItem;        // slot 0 and the template of the others

    std::vector<engine::Ref<engine::Object>> listReservedScrollItem;  // every slot object, in creation order
    float generateDealy = 0;                        // scene time of the last accepted choice
    FoodSelectMode curSelectedMode = FoodSelectMode::RoomEat;
    std::map<int, FoodSlotInfo> dicFoodSlotInfo;    // slot index to slot

    static constexpr int kStartSlots = 9;
    static constexpr float kStatusIconShift = 150;  // virtual pixels the HUD's status bar moves aside

    void Awake() override;  // builds the nine first slots
    void OnDestroy() override;

    // Opens the list in `mode`: world taps off, the slots rebuilt, the HUD's
    // status bar moved aside (once a scene), the panel faded in.
    void OnShowUI(FoodSelectMode mode);
    void OnCloseUI();
    // A slot's button: eats or serves its dish by the mode.
    void OnSelectFoodItem();
    // Refreshes every slot in place, then rebuilds the list when `force`, a
    // slot is empty or its entry has left the inventory.
    void RefreshFoodAll(bool force, bool resetScroll);
    // The slot at that index, or none.
    FoodSlotInfo* GetFoodSlotInfo(int slotIndex);

    static void Describe(engine::Fields& f);

private:
    void OnRoomEat();
    void OnRoomServing();
    template <class Generator>
    void ChooseFood(Generator* generator, bool serving);
    // The filled slot whose object holds the pressed button, or none.
    FoodSlotInfo* PressedSlot();
    void AddScrollItem(engine::Object* item);
    void RefreshFoodSlot(bool resetScroll);
    void RefreshSlot(FoodSlotInfo& slot);
    void EnableWorldTaps(bool on);
    // The choice taken; false within 0.2 s of the last one.
    bool TakeDebounce();

    bool bStatusIconMoved = false;  // the status bar has been moved aside in this scene
};
