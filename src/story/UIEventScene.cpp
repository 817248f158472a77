/*
 * Runs the story's picture pages. Opening a page fades it in or switches it on and turns the
 * world's tap router off; taps then move it on step by step, and the one on the last step closes
 * it and turns the router back on. A tap passes AcceptTap first, then AdvancePage, whose true
 * result tells the handler to send its story code or change the scene. The pages share one time
 * stamp, touchDelay, so a tap on one also holds back the next. Festival is a single picture and
 * closes without AdvancePage.
 */
#include "story/UIEventScene.h"

#include <string>

#include "core/GameLoader.h"
#include "core/KM_GameManager.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "screens/UIUtility.h"
#include "story/StoryTrigger_Base.h"
#include "world/InputReceiver.h"

ENGINE_COMPONENT(UIEventScene);

UIEventScene* UIEventScene::instance = nullptr;

namespace {

constexpr int kIntroSteps = 8;
constexpr int kDaisySteps = 6;
constexpr int kFrankySteps = 8;
constexpr int kEndingSteps = 5;
constexpr float kTapGap = 2.0f;          // seconds between accepted taps on a multi-step page
constexpr float kFestivalTapGap = 5.0f;  // on the festival picture
constexpr float kClosedLockout = 5.0f;   // after a page closed, no page takes taps for this long
// In an ordinary step change the old step is gone at 0.70 s, the next starts at 0.75 s and is full
// at 1.75 s, inside the 2 s of kTapGap. Lengthening these fades means lengthening the gap too, or
// a tap can land while a step is still coming in.
constexpr float kStepOut = 0.7f;         // the step shown fades out over this
constexpr float kStepInDelay = 0.75f;    // the next one fades in after this, over kStepIn
constexpr float kStepIn = 1.0f;
constexpr float kOpenDelay = 1.5f;
constexpr float kOpenFade = 2.0f;
constexpr float kFestivalOpenFade = 1.2f;
constexpr float kDaisyChangeFade = 1.5f;
constexpr float kFestivalChangeFade = 1.0f;
constexpr float kEndingMusicFade = 3.0f;

float SceneTime() { return engine::Time::timeSinceLevelLoad(); }

}  // namespace

void UIEventScene::Describe(engine::Fields& f) {
    f("panel", &UIEventScene::panel);
    f.Method("OnTouchIntro", &UIEventScene::OnTouchIntro);
    f.Method("OnTouchDaisy", &UIEventScene::OnTouchDaisy);
    f.Method("OnTouchFranky", &UIEventScene::OnTouchFranky);
    f.Method("OnTouchFestival", &UIEventScene::OnTouchFestival);
    f.Method("OnTouchEnding", &UIEventScene::OnTouchEnding);
}

void UIEventScene::Awake() { instance = this; }

void UIEventScene::OnDestroy() {
    // Only the current holder clears the pointer: if another component has already taken over in
    // Awake, the end of this one must not wipe it.
    if (instance == this) instance = nullptr;
}

// ---------------------------------------------------------------- pieces

engine::Object* UIEventScene::Page(const char* name) const {
    // Without a panel the pages are looked up under this component's own object. The name may be a
    // path such as "Intro/Step03", and FadeObject does nothing with a null result.
    engine::Object* root = panel ? panel->object() : object();
    return root->Find(name);
}

void UIEventScene::FadeObject(engine::Object* target, bool show, float delay, float duration) {
    if (engine::UIWidget* widget = target ? target->GetComponent<engine::UIWidget>() : nullptr)
        StartRoutine(UIUtility::IE_ShowWidget(show, widget, false, delay, duration));
}

void UIEventScene::ShowStep(const char* page, int step, bool show, float delay, float duration) {
    // The "0" is fixed text: step 3 gives "Step03", but step 10 would give "Step010". Step numbers
    // therefore have to stay between 1 and 9.
    FadeObject(Page((std::string(page) + "/Step0" + std::to_string(step)).c_str()), show, delay, duration);
}

void UIEventScene::ShowIntroStep(int step, bool show, float delay, float duration) {
    ShowStep("Intro", step, show, delay, duration);
}
void UIEventScene::ShowDaisyStep(int step, bool show, float delay, float duration) {
    ShowStep("Daisy", step, show, delay, duration);
}
void UIEventScene::ShowFrankyStep(int step, bool show, float delay, float duration) {
    ShowStep("Franky", step, show, delay, duration);
}
void UIEventScene::ShowEndingStep(int step, bool show, float delay, float duration) {
    ShowStep("Ending", step, show, delay, duration);
}

// Unlike ShowFrankyStep, this leaves the step's own widget alone and fades just the two children.
void UIEventScene::ShowFrankyStep2(int step, bool show, float delay, float duration) {
    const std::string base = "Franky/Step0" + std::to_string(step);
    FadeObject(Page((base + "/label").c_str()), show, delay, duration);
    FadeObject(Page((base + "/touch").c_str()), show, delay, duration);
}

void UIEventScene::EnableRouter(bool on) {
    if (InputReceiver::instance) InputReceiver::instance->SetEnabled(on);
}

void UIEventScene::SendCode(const char* code) {
    if (StoryTrigger_Base::instance) StoryTrigger_Base::instance->OnTriggerEvent(code, TriggerSource::Story);
}

bool UIEventScene::AcceptTap(float lockout) {
    // A tap exactly at the limit counts: with the stamp at 10 s and a lockout of 2 s, 11.9 s is
    // refused and 12 s accepted. A refused tap leaves the stamp alone, so fast tapping does not
    // push the limit further away.
    const float now = SceneTime();
    if (now < touchDelay + lockout) return false;
    touchDelay = now;
    return true;
}

void UIEventScene::OpenPage(const char* page, float delay, float duration) {
    FadeObject(Page(page), true, delay, duration);
    // Off at once although the fade waits for `delay`, so the world takes no taps while the page
    // is still on its way.
    EnableRouter(false);
}

bool UIEventScene::AdvancePage(const char* page, int& step, int last, float closeDelay, float closeDuration) {
    if (step < last) {
        ShowStep(page, step, false, 0, kStepOut);
        ShowStep(page, step + 1, true, kStepInDelay, kStepIn);
        ++step;
        return false;
    }
    ShowStep(page, last, false, 0, kStepOut);
    FadeObject(Page(page), false, closeDelay, closeDuration);
    // Overwrites the stamp AcceptTap has just set with one in the future: a close at 20 s stamps
    // 25 s, so the next tap counts from 27 s on a stepped page and from 30 s on Festival.
    touchDelay = SceneTime() + kClosedLockout;
    // The router first: the page's code may lock the screen, and that lock
    // must be the last word on the router.
    EnableRouter(true);
    return true;
}

// ---------------------------------------------------------------- opening

void UIEventScene::OnShowIntro() {
    if (engine::Object* page = Page("Intro")) page->SetActive(true);
    EnableRouter(false);
}

void UIEventScene::OnShowDaisy() { OpenPage("Daisy", kOpenDelay, kOpenFade); }
void UIEventScene::OnShowFranky() { OpenPage("Franky", kOpenDelay, kOpenFade); }
void UIEventScene::OnShowFestival() { OpenPage("Festival", kOpenDelay, kFestivalOpenFade); }

void UIEventScene::OnShowEnding() {
    if (engine::Object* page = Page("Ending")) page->SetActive(true);
    EnableRouter(false);
}

// ---------------------------------------------------------------- taps

void UIEventScene::OnTouchIntro() {
    if (!AcceptTap(kTapGap) || !GameLoader::instance) return;
    if (AdvancePage("Intro", introStep, kIntroSteps, 0.5f, 1.2f)) SendCode("TouchIntro");
}

void UIEventScene::OnTouchDaisy() {
    if (!AcceptTap(kTapGap) || !GameLoader::instance) return;
    if (AdvancePage("Daisy", daisy_introStep, kDaisySteps, 0.5f, 1.2f))
        GameLoader::instance->ChangeScene(SceneType::Forest, kDaisyChangeFade, false);
}

void UIEventScene::OnTouchFranky() {
    if (!AcceptTap(kTapGap) || !GameLoader::instance) return;
    int& step = franky_introStep;
    // Steps 5 and 6 are handled here because AdvancePage would use the standard fades and take the
    // whole old step away. The other steps, and the close at step 8, go through AdvancePage.
    if (step == 5) {
        // The sixth picture takes longer to come in.
        ShowFrankyStep(5, false, 0, kStepOut);
        ShowFrankyStep(6, true, 1.0f, 2.0f);
        ++step;
    } else if (step == 6) {
        // The sixth picture stays under the seventh; only its words go.
        ShowFrankyStep2(6, false, 0, kStepOut);
        ShowFrankyStep(7, true, kStepInDelay, kStepIn);
        ++step;
    } else if (AdvancePage("Franky", step, kFrankySteps, 0.5f, 1.2f)) {
        SendCode("EndEventUI_132");
    }
}

void UIEventScene::OnTouchEnding() {
    if (!AcceptTap(kTapGap) || !GameLoader::instance) return;
    if (!AdvancePage("Ending", Ending_introStep, kEndingSteps, 1.0f, 2.0f)) return;
    // Sent before the music request below, so GardenEnding2 is asked for after anything the script
    // does at once in answer.
    SendCode("OnEndNarration");
    if (KM_GameManager::instance && GameLoader::instance)
        KM_GameManager::instance->ChangeAudio(BGMType::GardenEnding2, true, kEndingMusicFade, kEndingMusicFade, 0);
}

void UIEventScene::OnTouchFestival() {
    // Unlike the other taps this one does not need GameLoader to go on: without it the page still
    // closes and the code is sent, and just the scene change is left out.
    if (!AcceptTap(kFestivalTapGap)) return;
    FadeObject(Page("Festival"), false, 0.5f, 1.2f);
    EnableRouter(true);
    // The same code as the Intro's close, so a script cannot tell the two pages apart by it.
    SendCode("TouchIntro");
    if (GameLoader::instance) GameLoader::instance->ChangeScene(SceneType::CafeRoom, kFestivalChangeFade, false);
}
