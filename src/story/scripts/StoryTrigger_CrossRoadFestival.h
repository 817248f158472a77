#pragma once
// The festival gathering at the crossroads (scene CrossRoadFestival): the
// story opens at once, the whole cast walks to its places in eight timed
// groups, and a fade sends Daisy and Fuchsia's part on to the festival.
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"
#include "story/StoryTrigger_Base.h"

namespace engine {
class Object;
}

class StoryTrigger_CrossRoadFestival : public StoryTrigger_Base {
public:
    engine::Ref<engine::Object> extraActor;  // figures switched off under the fade; may be none

    // One group of the march: the wait before it, then its walks.
    struct MoveGroup {
        float wait = 0;
        std::vector<ActorWalk> walks;
        bool zoredoRidesChichi = false;  // Zoredo's object goes under Chichi's first
    };
    // The march in order: every walk at speed 1.2, animation speed 1.
    static const std::vector<MoveGroup>& MoveGroups();

    void OnStart() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;
    const StoryCodeTable& Codes() const override;
    const StoryNeeds& Needs() const override;

    void OnStartMove();
    void OnFadeDasiyAndFuchsia();
    void OnFuchsiaDaisyMove();

    engine::Routine IE_StartMove();
    engine::Routine IE_StartFestival();

    static void Describe(engine::Fields& f) { f("extraActor", &StoryTrigger_CrossRoadFestival::extraActor); }
};
