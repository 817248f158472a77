#pragma once
// A patch of the smashing field: while Vezez keeps away from it, wheat
// regrows there a few stalks at a time, with no limit on how many stand.
#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"

class WheatHitGenerator : public engine::Component {
public:
    std::string hitPrefab;                   // template of one wheat (on the "HitObject" layer)
    float randomRange = 1;                   // scatter radius around the patch, world units
    engine::Ref<engine::Object> playerActor; // the smashing character; none: nothing regrows

    void Start() override;
    // The endless regrowth routine, started with the scene.
    engine::Routine IE_GeneratePrefab();
    // Starts one more regrowth routine (scene bindings).
    void StartGenerate();

    static void Describe(engine::Fields& f) {
        f("hitPrefab", &WheatHitGenerator::hitPrefab);
        f("randomRange", &WheatHitGenerator::randomRange);
        f("playerActor", &WheatHitGenerator::playerActor);
        f.Method("StartGenerate", &WheatHitGenerator::StartGenerate);
    }
};
