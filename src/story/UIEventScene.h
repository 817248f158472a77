#pragma once
// The illustrated pages of the story: full-screen picture sequences the
// player taps through one step at a time, cross-fading from step to step.
// Five pages (Intro, Daisy, Franky, Festival, Ending) under `panel`, each
// with its steps "Step01" and on; the last tap closes the page and hands the
// story back by a story event code, a scene change or both. The world takes
// no taps while a page is open. One per scene that has pages.
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace engine {
class Object;
class UIPanel;
class UIWidget;
}  // namespace engine

class UIEventScene : public engine::Component {
public:
    // The scene's pages; set at creation, cleared when destroyed.
    static UIEventScene* instance;

    engine::Ref<engine::UIPanel> panel;  // the root of the pages (set in the scene)
    int introStep = 1;                   // current step of each multi-step page
    // Seconds since the scene loaded of the last accepted tap, or the end of
    // the lock-out after a page closed. A tap needs 2 s more (5 s on the
    // festival page), so the first moments after a load take no taps.
    float touchDelay = 0;
    int daisy_introStep = 1;
    int franky_introStep = 1;
    int Ending_introStep = 1;

    void Awake() override;
    void OnDestroy() override;

    // Opening a page switches the tap router off.
    void OnShowIntro();     // at once
    void OnShowDaisy();     // fades in after 1.5 s over 2 s
    void OnShowFranky();    // fades in after 1.5 s over 2 s
    void OnShowFestival();  // fades in after 1.5 s over 1.2 s
    void OnShowEnding();    // at once

    // A page's tap (bound in the scene): the next step, or the page's close.
    void OnTouchIntro();
    void OnTouchDaisy();
    void OnTouchFranky();
    void OnTouchFestival();
    void OnTouchEnding();

    // Fades one step of a page in or out after `delay` over `duration` seconds.
    void ShowIntroStep(int step, bool show, float delay, float duration);
    void ShowDaisyStep(int step, bool show, float delay, float duration);
    void ShowFrankyStep(int step, bool show, float delay, float duration);
    void ShowEndingStep(int step, bool show, float delay, float duration);
    // The same for Franky's step's "label" and "touch" together.
    void ShowFrankyStep2(int step, bool show, float delay, float duration);

    static void Describe(engine::Fields& f);

private:
    engine::Object* Page(const char* name) const;
    void FadeObject(engine::Object* target, bool show, float delay, float duration);
    void ShowStep(const char* page, int step, bool show, float delay, float duration);
    // The debounce: true (and stamped) when `lockout` seconds have passed since the stamp.
    bool AcceptTap(float lockout);
    // One tap of a page with `last` steps; true when it closed the page.
    bool AdvancePage(const char* page, int& step, int last, float closeDelay, float closeDuration);
    void OpenPage(const char* page, float delay, float duration);
    static void EnableRouter(bool on);
    static void SendCode(const char* code);
};
