#pragma once
// The harvest counter: a small panel that harvest and fishing scenes open at
// their start to show how many of one item the player holds. Every pick-up
// label of an item refreshes it. It stays open until the scene ends.
#include "engine/scene/Component.h"
#include "engine/base/Handle.h"
#include "engine/scene/Registry.h"

namespace engine {
class UILabel;
class UIPanel;
class UISprite;
}  // namespace engine

class UIItemCount : public engine::Component {
public:
    // The scene's counter; set at creation, cleared when destroyed.
    static UIItemCount* instance;

    // Set in the scene.
    engine::Ref<engine::UIPanel> panel;
    engine::Ref<engine::UILabel> label;   // the count
    engine::Ref<engine::UISprite> icon;   // the item's icon

    int curItemID = 0;  // the item counted

    void Awake() override;
    void OnDestroy() override;

    // Fades the counter in for `itemId` and shows its count.
    void ShowItemCountUI(int itemId);
    // Shows the held count of curItemID; nothing without its row or the save.
    void RefreshItemCount();
    // The counter's panel is active and enabled.
    bool IsShowUI() const;

    static void Describe(engine::Fields& f);
};
