#pragma once
// The wheat smashing scene's story script: it starts the note spawner.
#include "engine/base/Handle.h"
#include "engine/scene/Registry.h"
#include "story/StoryTrigger_Base.h"
#include "world/MusicNoteGenerator.h"


class StoryTrigger_WheatSmashing : public StoryTrigger_Base {
public:
    engine::Ref<MusicNoteGenerator> generator;  // the scene's note spawner, or none

    void OnStart() override;

    static void Describe(engine::Fields& f);
};
