#pragma once
// A carrot spot of the carrot field: one carrot at a time, grown after a
// random wait (the first of a visit 3 to 9 whole seconds), big by the hunger
// rule, and grown again once the standing one is gone.
#include <string>

#include "engine/scene/Component.h"
#include "engine/base/Handle.h"
#include "engine/scene/Registry.h"

class ObjectGenerator : public engine::Component {
public:
    std::string targetObject;   // template path of the ordinary carrot
    std::string targetObject2;  // template path of the big carrot
    std::string targetPhysics;  // physics layer name handed to every carrot it grows
    engine::Ref<engine::Object> createdObject;  // the carrot standing now; none while waiting
    float minRegenTime = 0;     // seconds, lower bound of the regrowth wait
    float maxRegenTime = 0;     // seconds, upper bound of the regrowth wait
    bool bFirst = true;         // the next wait is the first of this scene visit
    float radius = 0.5f;        // world units of scatter around the spot

    void Start() override;
    // The standing carrot is gone: grow the next one.
    void OnRecycleObject();

    static void Describe(engine::Fields& f) {
        f("targetObject", &ObjectGenerator::targetObject);
        f("targetObject2", &ObjectGenerator::targetObject2);
        f("targetPhysics", &ObjectGenerator::targetPhysics);
        f("minRegenTime", &ObjectGenerator::minRegenTime);
        f("maxRegenTime", &ObjectGenerator::maxRegenTime);
        f("bFirst", &ObjectGenerator::bFirst);
        f("radius", &ObjectGenerator::radius);
    }

private:
    engine::Routine IE_Generate();
};

// Put on each grown carrot: tells its spot when the carrot is destroyed.
class ObjectCallBack : public engine::Component {
public:
    engine::Ref<ObjectGenerator> parentGenerator;  // the spot to tell

    void Init(ObjectGenerator* generator) { parentGenerator = generator; }
    void OnDestroy() override;

    static void Describe(engine::Fields& f) {}
};

// Put on each grown carrot: the physics layer its thrown copy flies on.
class ObjectPhysicsLayer : public engine::Component {
public:
    std::string targetLayer;  // physics layer name

    static void Describe(engine::Fields& f) { f("targetLayer", &ObjectPhysicsLayer::targetLayer); }
};
