#pragma once
// The stream (scene Stream): Jean, Micheal and Jack with their picnic props
// by the quests, the big fish's camp fire under a dimmed light after quest
// 84, Joy's visit that begins quest 139, and the festival decoration.
#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"
#include "story/StoryTrigger_Base.h"

namespace engine {
class Light;
class Object;
}  // namespace engine

class StoryTrigger_Stream : public StoryTrigger_Base {
public:
    engine::Ref<engine::Light> dirLight;        // dimmed for the camp fire; may be none
    engine::Ref<engine::Object> festivalDeco;   // may be none

    void OnStart() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;
    const StoryCodeTable& Codes() const override;
    const StoryNeeds& Needs() const override;

    void OnJumpJean();

    engine::Routine IE_FadeJoyOut();
    engine::Routine IE_StartEating();

    static void Describe(engine::Fields& f) {
        f("dirLight", &StoryTrigger_Stream::dirLight);
        f("festivalDeco", &StoryTrigger_Stream::festivalDeco);
    }

private:
    void CheckQuest_69();
    void CheckQuest_84();
    void CheckQuest_117();
    void CheckQuest_129();
    void CheckQuest_139();
    void CheckQuest_140();
    void Check_Festival();
    // Jean, Vezez and Voza seated at the picnic spot, the heroes no longer selectable.
    void SeatPicnic();
    void ShowProp(const char* name);
};
