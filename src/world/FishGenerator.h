#pragma once
// The stream's fish spawner: puts a fish into the water on a timer for as
// long as the scene runs. During the rainbow-fish quest some are rainbow
// fish; a well-fed party sometimes finds a big fish or a piece of wood.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"

class FishGenerator : public engine::Component {
public:
    std::string fishObejct;         // template of the ordinary fish (resource path)
    std::string bigFishObject;      // "BigFishObject"
    std::string rainbowFishObject;  // "RainbowFishObject"
    std::string woodObject;         // "WoodObject"
    static bool bPause;             // while set no fish is spawned
    bool bFirstStart = true;        // the next wait is the visit's first (1 to 2 s)

    void Start() override;
    // The endless spawning routine, started with the scene.
    engine::Routine IE_Generate();
    static void SetPause(bool pause) { bPause = pause; }

    static void Describe(engine::Fields& f) {
        f("fishObejct", &FishGenerator::fishObejct);
        f("bigFishObject", &FishGenerator::bigFishObject);
        f("rainbowFishObject", &FishGenerator::rainbowFishObject);
        f("woodObject", &FishGenerator::woodObject);
    }

private:
    // The template of the next fish, by the rolls.
    const std::string& ChooseFish() const;
};
