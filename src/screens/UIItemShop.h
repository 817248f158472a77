#pragma once
// The shop screen of the four shopkeepers: the shop's unlocked rows of the
// shop table, each selling a number of one item for one or two costs in silver
// coins, wood or forest energy. A purchase is confirmed, tested, paid, put in
// the inventory and announced; closing a shop sends its quest event.
#include <map>
#include <string>

#include "core/GameEnums.h"
#include "engine/scene/Component.h"
#include "engine/base/Handle.h"
#include "engine/scene/Registry.h"

namespace engine {
class Object;
class UIGrid;
class UIPanel;
class UIScrollView;
}  // namespace engine
struct StoreInfoRow;

// One row of the list.
struct StoreSlot {
    const StoreInfoRow* tableInfo = nullptr;  // the shop row shown; none for a spare row
    engine::Ref<engine::Object> slotObject;
};

class UIItemShop : public engine::Component {
public:
    // The scene's shop; set at creation, cleared when destroyed.
    static UIItemShop* instance;

    // Set in the scene.
    engine::Ref<engine::UIScrollView> scrollView;
    engine::Ref<engine::UIGrid> grid;
    engine::Ref<engine::UIPanel> panel;         // holds "Talk/icon", "Talk/label", "Title/label"
    engine::Ref<engine::Object> scrollItem;     // row 0 and the template of the others

    StoreType storeType = StoreType::None;      // the shop shown
    std::map<int, StoreSlot> dicSlotInfo;       // the rows by index
    float buttonDelay = 0;                      // scene time of the last accepted opening or closing
    const StoreInfoRow* currentBuyInfo = nullptr;  // the row being bought

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Opens the shop of `type`.
    void OnShowUI(StoreType type);
    void OnCloseUI();
    bool IsShow() const;
    // Buy buttons: asks to buy the pressed button's row.
    void OnSelectItem();
    // Yes of the purchase question: buys currentBuyInfo.
    void OnBuyItem();
    void ChangeScrollViewDepth(int depth);

    static void Describe(engine::Fields& f);

private:
    void AddScrollItem(engine::Object* row);
    void RefreshStoreSlot(bool resetScroll);
    void RefreshStoreSlot(int index);
    void ResetStoreSlot(int index);
    void RefreshTalkDlg();
    bool CheckNeedItem(const StoreInfoRow& row) const;
    void OnUseNeedItem(int kind, int amount);
    void CheckQuestEventOnCloseUI();
    void OnShowShopByValue(int type) { OnShowUI(static_cast<StoreType>(type)); }
};
