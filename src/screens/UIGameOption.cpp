/*
 * Runs the options panel: fades it in and out, marks the language in use and switches to another
 * one. The panel's handlers are registered by name in Describe, and other screens reach the panel
 * through the static instance. Opening, closing and choosing a language share one press stamp, so
 * an accepted press of one kind also holds back the others for a while. A choice goes to the save
 * first and then to the scene loader, while the check marks are set from the save in Start.
 */
#include "screens/UIGameOption.h"

#include "core/GameLoader.h"
#include "core/GameSaveData.h"
#include "core/KM_EffectSound.h"
#include "engine/scene/Object.h"
#include "engine/ui/UIPanel.h"
#include "screens/ButtonDelay.h"
#include "screens/UIUtility.h"

ENGINE_COMPONENT(UIGameOption);

UIGameOption* UIGameOption::instance = nullptr;

namespace {

constexpr float kPressGap = 0.75f;
constexpr float kFade = 0.5f;

struct Language {
    const char* button;  // child of the panel
    const char* code;    // the options record's language
};
// Ties the panel's child names to the stored codes. A code here must equal the one its OnSelect
// handler passes, or the check mark would not match the choice.
constexpr Language kLanguages[] = {
    {"Korean", "KR"}, {"English", "EN"}, {"Japanese", "JP"}, {"Chinese", "CH"}, {"Spanish", "SP"},
};

}  // namespace

void UIGameOption::Describe(engine::Fields& f) {
    f("panel", &UIGameOption::panel);
    f.Method("OnShowUI", &UIGameOption::OnShowUI);
    f.Method("OnCloseUI", &UIGameOption::OnCloseUI);
    f.Method("OnSelectKorean", &UIGameOption::OnSelectKorean);
    f.Method("OnSelectEnglish", &UIGameOption::OnSelectEnglish);
    f.Method("OnSelectJapanese", &UIGameOption::OnSelectJapanese);
    f.Method("OnSelectChinese", &UIGameOption::OnSelectChinese);
    f.Method("OnSelectSpanish", &UIGameOption::OnSelectSpanish);
    f.Method("OnShowAchievements", &UIGameOption::OnShowAchievements);
}

void UIGameOption::Awake() { instance = this; }

void UIGameOption::Start() { RefreshCurLanguage(); }

// Clears the pointer only if it still names this object, so a newer panel that has already
// registered in Awake is not lost.
void UIGameOption::OnDestroy() {
    if (instance == this) instance = nullptr;
}

bool UIGameOption::CheckButtonDelay() { return screens::AcceptPress(buttonDelay, kPressGap); }

// CheckButtonDelay stands first, so a press is stamped even when no panel is set.
void UIGameOption::OnShowUI() {
    if (CheckButtonDelay() && panel) StartRoutine(UIUtility::IE_ShowPanel(true, panel.get(), true, 0, kFade));
}

void UIGameOption::OnCloseUI() {
    if (CheckButtonDelay() && panel) StartRoutine(UIUtility::IE_ShowPanel(false, panel.get(), true, 0, kFade));
}

void UIGameOption::OnSelectKorean() { SelectLanguage("KR"); }
void UIGameOption::OnSelectEnglish() { SelectLanguage("EN"); }
void UIGameOption::OnSelectJapanese() { SelectLanguage("JP"); }
void UIGameOption::OnSelectChinese() { SelectLanguage("CH"); }
void UIGameOption::OnSelectSpanish() { SelectLanguage("SP"); }

void UIGameOption::SelectLanguage(std::string_view code) {
    if (!CheckButtonDelay()) return;
    // The options record is written at once; the other records on the way to the title.
    if (GameSaveData::instance) GameSaveData::instance->ChangeLanguage(code);
    if (GameLoader::instance) GameLoader::instance->ChangeScene(SceneType::Title, 0.6f, false);
    KM_EffectSound::PlaySound("Rest");
}

// Compares the current code with the whole table, so marks that no longer apply are switched off
// too. With "JP" stored, "Japanese/check" goes on and the other four go off; a code outside the
// table leaves all five off.
void UIGameOption::RefreshCurLanguage() {
    if (!GameSaveData::instance || !panel) return;
    const std::string current = GameSaveData::instance->GetCurrentLanguage();
    for (const Language& l : kLanguages)
        if (engine::Object* check = panel->object()->Find(std::string(l.button) + "/check")) check->SetActive(current == l.code);
}
