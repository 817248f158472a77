#pragma once
// The status panel, opened by a tap on the HUD's status bar: fixed content
// and a portrait that follows the story (Daisy while quest 120 runs, else Voza).
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace engine {
class UIPanel;
}

class UIStatusInfo : public engine::Component {
public:
    static UIStatusInfo* instance;

    engine::Ref<engine::UIPanel> panel;  // child "Info/icon" is the portrait; inactive at start
    float closeDelay = 0;                // scene time of the last accepted close

    void Awake() override;
    void OnDestroy() override;
    void OnShowUI();
    // Closes at most once a second, counted from the previous close.
    void OnCloseUI();

    static void Describe(engine::Fields& f);
};
