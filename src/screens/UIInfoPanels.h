#pragma once
// Two small information panels of the HUD's option corner: the game tip,
// whose close is a quest event while quest 162 runs, and the forest info.
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace engine {
class UIPanel;
}

// The game-tip panel; both handlers are debounced by 0.75 s.
class UIGameTip : public engine::Component {
public:
    static UIGameTip* instance;

    engine::Ref<engine::UIPanel> panel;  // inactive at start
    float buttonDelay = 0;               // scene time of the last accepted press

    void Awake() override;
    void OnDestroy() override;
    void OnShowUI();
    // Hides the panel; while quest 162 runs also sends "ReadGameTip" 1 s later.
    void OnCloseUI();

    static void Describe(engine::Fields& f);

private:
    bool CheckButtonDelay();
};

// The forest-info panel: opens at once, closes at most once a second.
class UIForestInfo : public engine::Component {
public:
    static UIForestInfo* instance;

    engine::Ref<engine::UIPanel> panel;  // inactive at start
    float closeDelay = 0;                // scene time of the last accepted close

    void Awake() override;
    void OnDestroy() override;
    void OnShowUI();
    void OnCloseUI();

    static void Describe(engine::Fields& f);
};
