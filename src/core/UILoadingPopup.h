#pragma once
// The loading screen's message line (the game-services sign-in failure).
#include <string>

#include "engine/scene/Component.h"
#include "engine/base/Handle.h"
#include "engine/scene/Registry.h"

class UILabel;

class UILoadingPopup : public engine::Component {
public:
    static UILoadingPopup* instance;
    engine::Ref<engine::Object> uiLabel;  // the label's object; activated when a message comes
    std::string shownText;                // the text last shown

    void Awake() override;
    void OnDestroy() override;
    void OnShowMessage(std::string text);

    static void Describe(engine::Fields& f) { f("uiLabel", &UILoadingPopup::uiLabel); }
};
