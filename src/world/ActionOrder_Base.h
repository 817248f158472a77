#pragma once
// A short scripted performance of one character, laid out in the scene: the
// order sits on a child object of the character (the child's name is the
// order's name), puts the character at a start position and plays its
// entries one after another. Each entry waits, may show a chat bubble, plays
// a start state, moves the character in a straight line over a set time and
// plays an end state.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Registry.h"

class Actor_Base;

// One entry of an order.
struct ActionOrderInfo {
    engine::Vec2 destinationPos;  // where the character moves during the entry, world units
    engine::Vec2 chatPosition;    // offset of the chat bubble
    float startDelay = 0;         // seconds before the entry starts
    float time = 0;               // seconds of the move; 0 does not move
    float messageDelay = 0;       // seconds from the entry's start to the bubble
    int message = 0;              // text id of the bubble; 0 or less shows none
    std::string startAction;      // state played when the entry starts
    std::string endAction;        // state played when the move ends
};

// Content: {"destinationPos": [x, y], "chatPosition": [x, y], "startDelay": s, "time": s,
// "messageDelay": s, "message": id, "startAction": "State", "endAction": "State"}; every key optional.
bool ReadField(const engine::FieldValue& v, ActionOrderInfo& out, engine::LoadContext& ctx);

class ActionOrder_Base : public engine::Component {
public:
    bool actionOnStart = false;             // start the order when the scene starts
    engine::Vec3 startPosition;             // where the character is put when the order starts
    std::vector<ActionOrderInfo> listActionOrder;  // the entries, in play order
    engine::Ref<Actor_Base> parentActor;    // the character on the parent object, found at the start
    engine::RoutineHandle prevCo;           // the entry routine in progress

    void Start() override;
    // Puts the character at the start position and plays the entries; the
    // component disables itself after the last one.
    void StartActionOrder();
    // Stops the entries where they are and tells the character the order
    // ended; the component stays enabled.
    void StopActionOrder();

    static void Describe(engine::Fields& f) {
        f("actionOnStart", &ActionOrder_Base::actionOnStart);
        f("startPosition", &ActionOrder_Base::startPosition);
        f("listActionOrder", &ActionOrder_Base::listActionOrder)
            .Names(engine::NameKind::State, [](const ActionOrderInfo& entry) {
                return std::vector<std::string>{entry.startAction, entry.endAction};
            });
        f.Method("StartActionOrder", &ActionOrder_Base::StartActionOrder);
        f.Method("StopActionOrder", &ActionOrder_Base::StopActionOrder);
    }

private:
    engine::Routine IE_ActionOrder();
};
