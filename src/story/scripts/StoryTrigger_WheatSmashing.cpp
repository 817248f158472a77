/*
 * Runs the threshing scene: it may open with a story, starts the note spawner if there is one, and
 * leads back to WheatField when the code Quest_21_0 arrives.
 */
#include "story/scripts/StoryTrigger_WheatSmashing.h"

#include <utility>

#include "engine/scene/Registry.h"
#include "world/MusicNoteGenerator.h"

ENGINE_COMPONENT(StoryTrigger_WheatSmashing);

void StoryTrigger_WheatSmashing::Describe(engine::Fields& f) { f("generator", &StoryTrigger_WheatSmashing::generator); }

void StoryTrigger_WheatSmashing::OnStart() {
    StoryTrigger_Base::OnStart();
    // Plays only in the gap between the quests: once 21 is in progress or clear, entering the
    // scene again stays quiet.
    if (IsQuestClear(20) && !IsQuestClearOrProgress(21)) OnShowStroy_ID(103720, 1.0f);
    // The routine runs on the spawner, so it ends with the spawner.
    if (MusicNoteGenerator* g = generator.get()) g->StartRoutine(g->IE_RandomGenerator());
}

void StoryTrigger_WheatSmashing::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}

const StoryCodeTable& StoryTrigger_WheatSmashing::Codes() const {
    using S = StoryTrigger_WheatSmashing;
    static const StoryCodeTable table = MakeStoryCodes<S>({
        {"Quest_21_0", [](S& s) { s.ChangeScene(SceneType::WheatField, 1.0f, 1.5f); }},
    });
    return table;
}
