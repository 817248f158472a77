#pragma once
// Two effects that act by themselves from creation: a spawner of copies of a
// template, pushed with a random force, once or in rounds; and a delayed
// random push of the object's own body.
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Template.h"
#include "engine/time/Routine.h"

class Effect_Generator : public engine::Component {
public:
    engine::ObjectTemplate targetPrefab;  // what is spawned at this object; none spawns nothing
    bool loop = false;        // spawn in rounds
    int loopCount = 0;        // further rounds: a looping spawner makes loopCount + 1 copies
    bool looping = false;     // a round after the first is running
    int curCount = 0;         // rounds after the first so far
    float startDelay = 0;     // seconds before the first copy
    float delay = 0;          // seconds after each copy
    engine::Vec2 xForce;      // min and max of the push's x
    engine::Vec2 yForce;      // min and max of the push's y

    void Start() override;

    static void Describe(engine::Fields& f) {
        f("targetPrefab", &Effect_Generator::targetPrefab);
        f("loop", &Effect_Generator::loop);
        f("loopCount", &Effect_Generator::loopCount);
        f("looping", &Effect_Generator::looping);
        f("curCount", &Effect_Generator::curCount);
        f("startDelay", &Effect_Generator::startDelay);
        f("delay", &Effect_Generator::delay);
        f("xForce", &Effect_Generator::xForce);
        f("yForce", &Effect_Generator::yForce);
    }

private:
    engine::Routine IE_GenerateEffect();
};

class Effect_DelayedForce : public engine::Component {
public:
    float delay = 0;       // seconds from creation
    engine::Vec2 forceX;   // min and max of the push's x
    engine::Vec2 forceY;   // min and max of the push's y

    void Start() override;

    static void Describe(engine::Fields& f) {
        f("delay", &Effect_DelayedForce::delay);
        f("forceX", &Effect_DelayedForce::forceX);
        f("forceY", &Effect_DelayedForce::forceY);
    }

private:
    engine::Routine IE_AddForce();
};
