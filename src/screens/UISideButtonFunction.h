#pragma once
// The handlers of the HUD's side-menu buttons, bound to them in the scene:
// the recipe book, the world map, the inventory, the NPC book, the store and
// the platform's achievement list. Buttons bound to one component share its
// 1 s debounce stamp.
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

class UISideButtonFunction : public engine::Component {
public:
    // Scene time (seconds) of the last accepted press; 0 at creation.
    float sceneChangeDelay = 0;

    // True, and stamps the press, when more than 1 s has passed since the last accepted one.
    bool CheckButtonDelay();

    void OnShowRecipeBook();
    // The world map, then the scene director's map hook.
    void OnShowMinimap();
    void OnShowFoodInventory();
    void OnShowNpcBook();
    void OnShowStore();
    // Not debounced: the platform's achievement list, or caption 2404 without game services.
    void OnShowAchievements();
    // The same, for any achievements button.
    static void ShowAchievements();

    static void Describe(engine::Fields& f);
};
