#pragma once
// The item info popup: an item's icon, name and description. The inventory's
// slots and scene components open it for an item row.
#include "engine/scene/Component.h"
#include "engine/base/Handle.h"
#include "engine/scene/Registry.h"

namespace engine {
class UIPanel;
}
struct ItemRow;

class UIItemInfo : public engine::Component {
public:
    // The scene's popup; set at creation, cleared when destroyed.
    static UIItemInfo* instance;

    engine::Ref<engine::UIPanel> panel;  // set in the scene: "Info/icon", "Info/name", "Info/desc"

    void Awake() override;
    void OnDestroy() override;

    // Fills the popup from the row and fades it in; nothing for no row.
    void OnShowUI(const ItemRow* row);
    // Fades the popup out.
    void OnCloseUI();

    static void Describe(engine::Fields& f);
};
