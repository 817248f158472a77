#pragma once
// The threshing field (scene WheatSmashing): the story between quests 20 and
// 21, the note spawner, and the way back to the wheat field on quest 21's code.
#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Registry.h"
#include "story/StoryTrigger_Base.h"
#include "world/MusicNoteGenerator.h"

class StoryTrigger_WheatSmashing : public StoryTrigger_Base {
public:
    engine::Ref<MusicNoteGenerator> generator;  // the scene's note spawner, or none

    void OnStart() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;
    const StoryCodeTable& Codes() const override;

    static void Describe(engine::Fields& f);
};
