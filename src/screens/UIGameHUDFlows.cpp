// The HUD's ways out of play: the back key, the title's start, the restart,
// the ending's question and return, the rating prompt, the title card and the
// terms of service.
#include <string>

#include "core/GameLoader.h"
#include "core/GameSaveData.h"
#include "core/KM_EffectSound.h"
#include "core/TableData.h"
#include "engine/base/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "engine/ui/UIPanel.h"
#include "screens/AppRating.h"
#include "screens/UIGameHUD.h"
#include "screens/UIQuest.h"
#include "screens/UIRecipeBook.h"
#include "screens/UIUtility.h"
#include "screens/UIYesNoButton.h"

// Turns exit, title, restart, ending and rating requests into yes/no questions whose yes handlers
// carry out the step. Ask puts up a question without a no handler, and the scene changes go
// through ChangeSceneTo, which hands the loader a fade and a skip-save choice. Handlers hold a Ref
// to the HUD and test it when the answer comes, so an answer that outlives the HUD does nothing.
// Time stamps space out the back key and restart questions, and one-way flags keep a repeated tap
// from starting the game or the return twice.
std::string UIGameHUD::termsOfServiceHost = "https://hearthwood.example";

namespace {

constexpr float kBackKeyGap = 1.0f;   // seconds between two questions of a held back key
constexpr float kRestartGap = 1.0f;
constexpr int kRestartQuestion = 80;
constexpr int kQuitQuestion = 81;
constexpr int kTitleQuestion = 82;
constexpr int kRatingQuestion = 700;
constexpr int kEndingQuestion = 706;
constexpr int kEndingQuest = 50;
constexpr float kEndingPopupDelay = 1.0f;
constexpr float kCardDelay = 1.5f;    // the title card's fade-in: after 1.5 s over 2.5 s
constexpr float kCardFade = 2.5f;
constexpr float kCardEnd = 7.0f;      // its end action, from the call

float Now() { return engine::Time::timeSinceLevelLoad(); }

void ChangeSceneTo(SceneType target, float fade, bool skipSave) {
    if (GameLoader::instance) GameLoader::instance->ChangeScene(target, fade, skipSave);
}

}  // namespace

// Without a dialog instance the question is dropped and onYes never runs. The null handler means
// that a no has no action of its own here.
void UIGameHUD::Ask(int textId, const char* portrait, std::function<void()> onYes) {
    if (UIYesNoButton::instance) UIYesNoButton::instance->ShowUI(TableData::GetText(textId), portrait, std::move(onYes), nullptr, 0);
}

// ---------------------------------------------------------------- back key

void UIGameHUD::Update() { UpdateBackKey(); }

// Two screens count: the quest view and the recipe book. Each instance is tested first because
// either may be absent.
bool UIGameHUD::IsFullScreenShown() {
    if (UIQuest::instance && UIQuest::instance->IsShowQuestView()) return true;
    if (UIRecipeBook::instance && UIRecipeBook::instance->IsShow()) return true;
    return false;
}

// Polled from Update, so a held key reaches this on successive frames. The order of the checks
// matters: exitDelay is stamped only after the full-screen test, so a press swallowed by an open
// quest view does not use up the gap.
void UIGameHUD::UpdateBackKey() {
    if (!engine::Engine::Get().touchPlatform || !engine::Input::BackKey()) return;
    const float now = Now();
    // The comparison is strict: after a question at 5.0 s, a press at 6.0 s is still ignored and
    // one at 6.1 s asks again.
    if (now <= exitDelay + kBackKeyGap) return;
    if (IsFullScreenShown()) return;
    exitDelay = now;
    if (!GameLoader::instance || !UIYesNoButton::instance) return;
    engine::Ref<UIGameHUD> self(this);
    if (IsTitle()) {
        Ask(kQuitQuestion, "vezez_c", [self] { if (self) self->OnConfirmExitGame(); });
    } else {
        Ask(kTitleQuestion, "vezez_c", [self] { if (self) self->OnConfirmTitle(); });
    }
}

void UIGameHUD::OnConfirmExitGame() { engine::Engine::Get().RequestQuit(); }

// What changed since the last scene change is dropped: the title's start reloads the save.
void UIGameHUD::OnConfirmTitle() { ChangeSceneTo(SceneType::Title, 1.0f, true); }

// Asks the same question as the back key does on the title, but neither reads nor stamps
// exitDelay, so the key's one-second gap does not apply.
void UIGameHUD::OnShowExitGame() {
    engine::Ref<UIGameHUD> self(this);
    Ask(kQuitQuestion, "voza_c", [self] { if (self) self->OnConfirmExitGame(); });
}

void UIGameHUD::OnShowReturnTitle() {
    engine::Ref<UIGameHUD> self(this);
    Ask(kTitleQuestion, "voza_c", [self] { if (self) self->OnConfirmTitle(); });
}

// ---------------------------------------------------------------- title and restart

void UIGameHUD::OnTitleGameStart() {
    GameLoader* loader = GameLoader::instance;
    // A missing loader returns before the flag is set, so a later tap can still start the game.
    if (!loader || bTitleStarted) return;
    // The save handles the start before the loader does; keep this order, since the loader's start
    // may build on the save's state.
    if (GameSaveData::instance) GameSaveData::instance->OnTitleGameStart();
    loader->OnGameStart();
    bTitleStarted = true;
    KM_EffectSound::PlaySound("Rest");
}

void UIGameHUD::OnRestartGame() {
    const float now = Now();
    // Unlike the back key, exactly one second is enough: a question at 3.0 s allows the next at
    // 4.0 s.
    if (now < restartDelay + kRestartGap) return;
    restartDelay = now;
    engine::Ref<UIGameHUD> self(this);
    Ask(kRestartQuestion, "voza_c", [self] { if (self) self->OnConfirmResetGame(); });
}

void UIGameHUD::OnConfirmResetGame() {
    if (!GameSaveData::instance) return;
    // The data is reset before the scene change, which passes false for skipSave so that the reset
    // state is not left out of the save.
    GameSaveData::instance->ForceResetAllSaveData();
    ChangeSceneTo(SceneType::Title_Start, 1.5f, false);
    KM_EffectSound::PlaySound("Rest");
}

// ---------------------------------------------------------------- ending

void UIGameHUD::OnShowEnding() {
    engine::Ref<UIGameHUD> self(this);
    Ask(kEndingQuestion, "vezez_c", [self] { if (self) self->OnConfirmShowEnding(); });
}

void UIGameHUD::OnConfirmShowEnding() {
    GameSaveData* save = GameSaveData::instance;
    if (save) save->StartQuest(kEndingQuest);
    // A refused start (three quests already running) must not announce the
    // quest: the popup's close would send a start code for a quest not held.
    if (!save || !save->IsPlayingQuest(kEndingQuest)) return;
    if (UIQuest::instance) UIQuest::instance->OnShowQuestPopup(kEndingQuest, true, kEndingPopupDelay);
}

void UIGameHUD::OnShowEndingReturn() {
    if (ending) ending->SetActive(true);
}

void UIGameHUD::OnEndingReturnTitle() {
    // The flag is set only once a loader is there, so a call without one can be repeated.
    if (bEndingReturnTitle || !GameLoader::instance) return;
    bEndingReturnTitle = true;
    ChangeSceneTo(SceneType::Title, 0.6f, true);
}

// ---------------------------------------------------------------- rating prompt

void UIGameHUD::OpenAppRating() {
    // The flag chooses the meaning of yes. While it is unset, yes opens the rating; once it is
    // set, the same text is shown with a yes that returns to the title.
    engine::Ref<UIGameHUD> self(this);
    if (!bShowAppRating) {
        bShowAppRating = true;
        if (UIYesNoButton::instance)
            UIYesNoButton::instance->ShowUI(TableData::GetText(kRatingQuestion), "daisy_c",
                                            [self] { if (self) self->OnConfirmAppRating(); },
                                            [self] { if (self) self->OnDenyAppRating(); }, 0);
        return;
    }
    Ask(kRatingQuestion, "daisy_c", [self] { if (self) self->OnConfirmEndingReturnTitle(); });
}

void UIGameHUD::OnConfirmAppRating() { AppRating::OpenAppRating(); }

// Nothing to undo on a no: OpenAppRating has already set its flag, so its next call takes the
// other branch.
void UIGameHUD::OnDenyAppRating() {}

// Has its own flag, separate from the one in OnEndingReturnTitle, and does not skip the save.
void UIGameHUD::OnConfirmEndingReturnTitle() {
    if (bReturnEndingTitle || !GameLoader::instance) return;
    bReturnEndingTitle = true;
    ChangeSceneTo(SceneType::Title, 2.0f, false);
}

// ---------------------------------------------------------------- title card

void UIGameHUD::OnShowGameTitle(std::function<void()> onEnd) { StartRoutine(IE_ShowGameTitle(std::move(onEnd))); }

// The callback is taken by value because the routine outlives the call; a reference could dangle
// by the time the wait ends.
engine::Routine UIGameHUD::IE_ShowGameTitle(std::function<void()> onEnd) {
    // The fade runs as a routine of its own beside the wait below. It ends at 1.5 + 2.5 = 4 s,
    // which leaves the card fully shown for 3 s before onEnd at 7 s. Without a card, the sound and
    // onEnd still come.
    if (engine::UIPanel* card = intro ? intro->GetComponent<engine::UIPanel>() : nullptr)
        StartRoutine(UIUtility::IE_ShowPanel(true, card, false, kCardDelay, kCardFade));
    KM_EffectSound::PlaySound("RestSmall");
    co_await engine::Wait(kCardEnd);
    if (onEnd) onEnd();
}

// ---------------------------------------------------------------- terms of service

std::string UIGameHUD::TermsOfServiceAddress(const std::string& languageCode) {
    // Only the exact code "KR" gets the Korean page; any other code, an empty one included, gets
    // the general page. The host must not end in a slash, as both paths begin with one.
    return termsOfServiceHost + (languageCode == "KR" ? "/policy-kr" : "/privacy-policy");
}

void UIGameHUD::OnShowTermOfService() {
    if (!AppRating::openAddress) return;
    AppRating::openAddress(TermsOfServiceAddress(GameSaveData::LanguageCodeFor(GameSaveData::SystemLanguage())));
}
