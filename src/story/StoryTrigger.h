#pragma once
// A scene object that opens a dialogue chain when scene content calls
// ShowStroy (a tap zone, a button, an animation event).
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"

class StoryTrigger : public engine::Component {
public:
    int storyID = 0;        // the story row that opens the chain
    float startDelay = 0;   // seconds between the call and the first line

    // Locks the screen at once and opens the chain `startDelay` seconds later.
    // Every call starts its own wait. A story without a row leaves the screen
    // unlocked and shows nothing.
    void ShowStroy();

    static void Describe(engine::Fields& f) {
        f("storyID", &StoryTrigger::storyID);
        f("startDelay", &StoryTrigger::startDelay);
        f.Method("ShowStroy", &StoryTrigger::ShowStroy);
    }

private:
    engine::Routine IE_ShowTalk();
};
