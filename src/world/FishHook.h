#pragma once
// The hook the player drags through the stream: wherever it meets a fish, a
// fish prop is pulled out. Hooking grants nothing.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

class FishHook : public engine::Component {
public:
    std::vector<std::string> listFish;  // templates of the fish props
    float checkDelay = 0;               // seconds since the scene loaded, at the last hooked fish
    float scale = 1;                    // size factor of the props

    void Update() override;
    // A fish within 0.15 of the hook, at most every 0.1 s, pulls a prop out at the next frame.
    void ProcessFishHook();
    void GenerateFish();

    static void Describe(engine::Fields& f) {
        f("listFish", &FishHook::listFish);
        f("scale", &FishHook::scale);
    }
};
