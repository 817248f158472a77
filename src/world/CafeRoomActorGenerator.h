#pragma once
// The cafe's customers: in the hall a copy of the customer walks in from the
// door, is greeted, orders and is answered, then the game changes to the
// serving scene, where a fresh copy is seated; back in the hall a copy walks
// out with its leaving lines. The hall's script also brings story visitors
// in. The templates never move: every stage makes its own copy. One per cafe
// scene, reached through `instance`.
//
// Child objects (scene content): "StartPosition", "Counter", "LeavePosition",
// "Door", "ChairPosition" and the story visitors' targets ("Front", "Counter").
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"

class Actor_Base;
struct NPCCafeChatRow;

class CafeRoomActorGenerator : public engine::Component {
public:
    // One walking template per possible visitor; the first of a type wins.
    std::vector<engine::Ref<Actor_Base>> listActor;
    // The generator of the current scene; set at creation, cleared when destroyed.
    static CafeRoomActorGenerator* instance;
    // The visitor being staged; set whenever a template is found.
    CharacterType currentActorType = CharacterType::None;

    void Awake() override;
    void OnDestroy() override;

    // The customer the cafe screen picked walks in, greets and orders.
    void ActorEnter(CharacterType type);
    // A story visitor walks in to the child `posName` after `delay` seconds.
    void ActorEnterEvent(CharacterType type, std::string posName, float delay);
    // The served customer walks out with its leaving lines.
    void ActorLeave(CharacterType type);
    // The serving scene's seated customer, placed at once.
    void CafeRoomServingActorGenerate(CharacterType type);

    // The entering copy reached the counter: the order line.
    void OnActorArrived();
    // The order line closed: the answer follows at the next frame.
    void OnCloseTalk();
    // The answer closed: on to the serving scene (2 s fade, saving).
    void OnChangeScene();

    // The first template of that type, or none.
    Actor_Base* FindTemplate(CharacterType type) const;
    // A copy of the template at the child `anchor`, active; none without the template.
    Actor_Base* MakeCopy(Actor_Base* templ, const std::string& anchor) const;

    engine::Routine IE_ActorEnter(CharacterType type);
    engine::Routine IE_ActorEnterEvent(CharacterType type, std::string posName, float delay);
    engine::Routine IE_ActorLeave(CharacterType type);
    engine::Routine IE_NextTalk(float delay);

    static void Describe(engine::Fields& f);

private:
    // The cafe-chat row of the visitor, or none without the tables.
    const NPCCafeChatRow* ChatRow(CharacterType type) const;
    // A visitor's copy placed at "StartPosition", fading in and registered; none
    // (logged) without its template.
    Actor_Base* EnterCopy(CharacterType type);
};

// A piece of cafe furniture shown only while the player owns its item; it
// decides once, when the scene starts.
class CafeRoomDecorationActivator : public engine::Component {
public:
    int ItemID = 0;  // the furniture's item

    void Start() override;

    static void Describe(engine::Fields& f) { f("ItemID", &CafeRoomDecorationActivator::ItemID); }
};
