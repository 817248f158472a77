#pragma once
// The game's own achievement toast: a title and a description that slide in
// over a blurred screen. It cannot be closed in its first 2 s.
#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace engine {
class UILabel;
class UIPanel;
}  // namespace engine

class UIAchievement : public engine::Component {
public:
    static UIAchievement* instance;

    engine::Ref<engine::UIPanel> panel;     // the toast, with a child "Box" carrying a position tween; inactive at start
    engine::Ref<engine::UILabel> labelTitle;
    engine::Ref<engine::UILabel> labelDesc;
    float buttonDelay = 0;                  // scene time of the opening or the last accepted close

    void Awake() override;
    void OnDestroy() override;
    void ShowUI(const std::string& title, const std::string& description);
    // Accepted more than 2 s after the opening (or the last close).
    void OnCloseUI();

    static void Describe(engine::Fields& f);
};
