#include "story/scripts/StoryTrigger_WheatSmashing.h"

#include "engine/scene/Registry.h"
#include "world/MusicNoteGenerator.h"

ENGINE_COMPONENT(StoryTrigger_WheatSmashing);

void StoryTrigger_WheatSmashing::Describe(engine::Fields& f) { f("generator", &StoryTrigger_WheatSmashing::generator); }

void StoryTrigger_WheatSmashing::OnStart() {
    StoryTrigger_Base::OnStart();
    if (MusicNoteGenerator* g = generator.get()) g->StartRoutine(g->IE_RandomGenerator());
}
