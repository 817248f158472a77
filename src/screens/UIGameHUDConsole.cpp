// The HUD's hidden developer console: seven taps on the help button open or
// close it; a typed line "COMMAND ARGUMENT" looks at or changes the quest
// state, the weather, the story flags and the scene.
#include <string>
#include <vector>

#include "core/GameLoader.h"
#include "core/GameSaveData.h"
#include "engine/base/Enum.h"
#include "engine/scene/Object.h"
#include "engine/store/Text.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "screens/UIGameHUD.h"
#include "screens/UIQuest.h"
#include "screens/UIUtility.h"
#include "story/StoryTrigger_Base.h"
#include "story/UIStory.h"

namespace {

constexpr int kTapsToToggle = 7;
constexpr float kConsoleFade = 1.0f;
constexpr int kIdsPerLine = 21;        // the listings break the line after every 21st entry
constexpr int kLastSceneValue = 201;   // "/scene" looks up scene values 0 to 201
constexpr float kStoryDelay = 0.5f;

// Every entry as "{0} ", a line break after every 21st.
template <class T>
std::string ListIds(const std::vector<T>& ids) {
    std::string out;
    int n = 0;
    for (const T& id : ids) {
        out += engine::Format("{0} ", static_cast<int>(id));
        if (++n % kIdsPerLine == 0) out += "\n";
    }
    return out;
}

}  // namespace

engine::UIPanel* UIGameHUD::CheatPanel() const {
    return engine::FindComponent<engine::UIPanel>(panel.get(), "Cheat");
}

void UIGameHUD::OnShowHelpButton() {
    if (++curCount < kTapsToToggle) return;
    curCount = 0;
    engine::UIPanel* console = CheatPanel();
    if (!console) return;
    StartRoutine(UIUtility::IE_ShowPanel(!console->isActiveAndEnabled(), console, false, 0, kConsoleFade));
}

void UIGameHUD::OnSumitCheat() {
    if (!GameSaveData::instance || !GameLoader::instance || !cheatLabel || cheatLabel->text.empty()) return;
    // Single blanks separate the tokens; two in a row make an empty one.
    const std::vector<std::string> tokens = engine::Split(cheatLabel->text, " ");
    if (tokens.size() < 2) return;
    RunCheat(tokens[0], tokens[1]);

    engine::Object* input = cheatLabel->object()->parent();
    if (!input) return;
    if (engine::Object* activated = input->Find("ActivateText")) {
        activated->SetActive(true);
        if (auto* label = activated->GetComponent<engine::UILabel>()) label->text = "Activated";
    }
    if (auto* field = input->GetComponent<engine::UIInput>()) field->Clear();
}

void UIGameHUD::RunCheat(const std::string& command, const std::string& argument) {
    GameSaveData& save = *GameSaveData::instance;
    bool isNumber = false;
    const int n = engine::ParseInt(argument, &isNumber);
    auto output = [this](const std::string& text) {
        if (cheatOutput) cheatOutput->text = text;
    };

    if (command == "/curquest") {
        std::string out;
        for (const QuestInfo& q : save.QuestData.listQuestInfo)
            out += engine::Format("{0} {1} {2} \n", q.QuestID, q.ProgressValue, q.EventValue);
        output(out);
    } else if (command == "/clear") {
        output("");
    } else if (command == "/clearedquest") {
        output(ListIds(save.QuestData.ClearedQuestID));
    } else if (command == "/clearedevent") {
        output(ListIds(save.QuestData.listSpecialEvent));
    } else if (command == "/trigger") {
        if (StoryTrigger_Base::instance) StoryTrigger_Base::instance->OnTriggerEvent(argument, TriggerSource::Story);
    } else if (command == "/scene") {
        const auto scene = engine::EnumFromName<SceneType>(argument);
        const int value = scene ? static_cast<int>(*scene) : -1;
        if (value >= 0 && value <= kLastSceneValue) GameLoader::instance->ChangeScene(*scene, 0.6f, false);
    } else if (!isNumber) {
        return;  // the remaining commands need a number
    } else if (command == "/removequest") {
        save.RemovePlayingQuest(n);
    } else if (command == "/quest") {
        if (n < 0) {
            save.ForceResetActorData();
            save.ForceResetQuestData();
            RefreshQuest(false);
        } else {
            save.RemoveClearedQuest(n);
            save.RemovePlayingQuest(n);
            save.StartQuest(n);
            RefreshQuest(false);
            if (UIQuest::instance) UIQuest::instance->OnShowQuestPopup(n, true, 0);
        }
    } else if (command == "/weather") {
        // Only the four weathers; another number is not one.
        if (engine::IsEnumMember<WeatherType>(n)) save.ChangeWeather(static_cast<WeatherType>(n), true);
    } else if (command == "/clearquest") {
        if (UIQuest::instance) UIQuest::instance->OnShowClearPopup(n);
    } else if (command == "/removeevent") {
        save.RemoveSpeicalEvent(static_cast<SpecialEventType>(n));
    } else if (command == "/story") {
        if (n > 0 && UIStory::instance) UIStory::instance->ShowTalk(n, nullptr, kStoryDelay, CharacterType::None, false, -1);
    }
}
