#pragma once
// The options panel: the five languages with a check mark on the one in use.
// Choosing one (also the one in use) stores it at once and goes to the title,
// from where the new language shows. Every handler is debounced by 0.75 s.
#include <string_view>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace engine {
class UIPanel;
}

class UIGameOption : public engine::Component {
public:
    static UIGameOption* instance;

    // The panel, with children "Korean", "English", "Japanese", "Chinese" and
    // "Spanish", each with a child "check"; inactive at start.
    engine::Ref<engine::UIPanel> panel;
    float buttonDelay = 0;  // scene time of the last accepted press

    void Awake() override;
    void Start() override;  // the check marks
    void OnDestroy() override;

    void OnShowUI();
    void OnCloseUI();
    void OnSelectKorean();
    void OnSelectEnglish();
    void OnSelectJapanese();
    void OnSelectChinese();
    void OnSelectSpanish();
    // The check mark of the language in use, and no other.
    void RefreshCurLanguage();
    void OnShowAchievements() {}  // a button of the panel that does nothing

    static void Describe(engine::Fields& f);

private:
    // True, and stamps the press, when more than 0.75 s has passed since the last accepted one.
    bool CheckButtonDelay();
    void SelectLanguage(std::string_view code);
};
