#include "story/scripts/StoryTrigger_WheatGathering.h"

#include "engine/scene/Registry.h"
#include "world/MusicNoteGenerator.h"

ENGINE_COMPONENT(StoryTrigger_WheatGathering);

void StoryTrigger_WheatGathering::Describe(engine::Fields& f) { f("generator", &StoryTrigger_WheatGathering::generator); }

void StoryTrigger_WheatGathering::OnStart() {
    StoryTrigger_Base::OnStart();
    // The routine runs on the spawner, so it ends with the spawner.
    if (MusicNoteGenerator* g = generator.get()) g->StartRoutine(g->IE_RandomGenerator());
}
