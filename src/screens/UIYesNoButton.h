#pragma once
// The one yes/no confirmation popup of a play scene: a question, a portrait
// and what to do on yes and on no. An answer counts only more than 0.5 s
// after the question was asked (or after the last accepted answer).
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/base/Handle.h"
#include "engine/scene/Registry.h"

namespace engine {
class UIPanel;
}

class UIYesNoButton : public engine::Component {
public:
    // The scene's popup; set at creation, cleared when destroyed.
    static UIYesNoButton* instance;

    engine::Ref<engine::UIPanel> panel;   // the popup: "label", "icon", yes and no buttons; inactive at start
    std::function<void()> yesCallBack;    // run on yes; none allowed
    std::function<void()> noCallBack;     // run on no; none allowed
    float buttonDelay = 0;                // scene time of the question or the last accepted answer

    // Minimum seconds between the question (or an answer) and an accepted answer.
    static constexpr float kAnswerDelay = 0.5f;

    void Awake() override;
    void OnDestroy() override;

    // Asks `question` with the portrait `portrait` (sprite name with its atlas
    // marker, such as "voza_c"), fading in after `startDelay` seconds. Nothing
    // without the data tables. The actions replace those of any earlier question.
    void ShowUI(const std::string& question, const std::string& portrait, std::function<void()> onYes,
                std::function<void()> onNo, float startDelay);
    void OnSelectYes();
    void OnSelectNo();

    static void Describe(engine::Fields& f);

private:
    void Answer(const std::function<void()>& action);
};
