/*
 * Shows a popup with a question and a portrait and runs one of two stored actions on the answer.
 * ShowUI fills the popup, starts its fade and stores the actions together with the time.
 * OnSelectYes and OnSelectNo both go through Answer, which compares that time with the clock,
 * fades the popup out and runs the chosen action.
 */
#include "screens/UIYesNoButton.h"

#include "core/TableData.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "screens/UIUtility.h"

ENGINE_COMPONENT(UIYesNoButton);

UIYesNoButton* UIYesNoButton::instance = nullptr;

namespace {
constexpr float kFade = 0.5f;
float Now() { return engine::Time::timeSinceLevelLoad(); }
}  // namespace

void UIYesNoButton::Describe(engine::Fields& f) {
    f("panel", &UIYesNoButton::panel);
    f.Method("OnSelectYes", &UIYesNoButton::OnSelectYes);
    f.Method("OnSelectNo", &UIYesNoButton::OnSelectNo);
}

void UIYesNoButton::Awake() { instance = this; }

void UIYesNoButton::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UIYesNoButton::ShowUI(const std::string& question, const std::string& portrait, std::function<void()> onYes,
                           std::function<void()> onNo, float startDelay) {
    // A refused call changes nothing: the actions and the time of an earlier question stay.
    if (!TableData::instance || !panel) return;
    engine::Object* board = panel->object();
    if (engine::Object* o = board->Find("label"))
        if (auto* label = o->GetComponent<engine::UILabel>()) label->text = question;
    if (engine::Object* o = board->Find("icon")) UIUtility::ApplyIconAndAtlas(o->GetComponent<engine::UISprite>(), portrait);
    StartRoutine(UIUtility::IE_ShowPanel(true, panel.get(), true, startDelay, kFade));
    yesCallBack = std::move(onYes);
    noCallBack = std::move(onNo);
    buttonDelay = Now();
}

void UIYesNoButton::OnSelectYes() { Answer(yesCallBack); }
void UIYesNoButton::OnSelectNo() { Answer(noCallBack); }

void UIYesNoButton::Answer(const std::function<void()>& action) {
    // Asked at 12.0, an answer at 12.5 is still ignored and one at 12.6 counts. The same test
    // drops the second tap of a double tap.
    if (Now() <= buttonDelay + kAnswerDelay) return;
    if (panel) StartRoutine(UIUtility::IE_ShowPanel(false, panel.get(), true, 0, kFade));
    // A copy: the action may ask a new question, which replaces the stored ones.
    if (std::function<void()> run = action) run();
    buttonDelay = Now();
}
