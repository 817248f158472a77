#pragma once
// The base of the start gates: scene components that decide once, when the
// scene starts, whether their own object stays active. The engine runs Start
// at an object's first activation, so a gate on an object that is inactive
// when the scene starts would decide later; it does not: it decides only when
// it was created with the scene and starts in the scene's first frame.
#include <cstdint>

#include "engine/scene/Component.h"

class SceneStartGate : public engine::Component {
public:
    enum class Decision { Unchanged, Show, Hide };

    void Awake() override;
    void Start() override;

protected:
    // What the gate makes of its object, from the save as it is now.
    virtual Decision Decide() const = 0;

private:
    bool bCreatedWithScene = false;  // woke inside the scene's load
    uint64_t createdFrame = 0;       // the frame count then; the scene's first frame follows it
};
