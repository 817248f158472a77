#pragma once
// A scene object that sends a story event code to the scene's story script
// when scene content calls ShowStroyEvent.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

class StoryEventTrigger : public engine::Component {
public:
    std::string storyTrigger;  // the code sent, as the story scripts read codes
    float startDelay = 0;      // set in scenes; the code goes out at once all the same

    // Sends `storyTrigger` with source Story at once; nothing without a story script.
    void ShowStroyEvent();

    static void Describe(engine::Fields& f) {
        f("storyTrigger", &StoryEventTrigger::storyTrigger);
        f("startDelay", &StoryEventTrigger::startDelay);
        f.Method("ShowStroyEvent", &StoryEventTrigger::ShowStroyEvent);
    }
};
