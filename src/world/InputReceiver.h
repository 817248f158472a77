#pragma once
// The world's tap router: when the first finger lifts it takes every collider
// under the point, front-most first, and turns the tap into at most one
// decisive action by physics layer: select a character, ask a townsperson to
// talk, order a pick-up, walk the selected character or fire a tap zone.
// Gatherables under the point are gathered on the way and do not end the tap.
// One per scene, created by the scene loader; screens over the world and the
// dialogue lock switch the component off, which stops all routing.
#include "engine/scene/Component.h"
#include "engine/base/Math.h"
#include "engine/scene/Registry.h"

namespace engine {
class Object;
}

class InputReceiver : public engine::Component {
public:
    // The scene's router; set at creation and again by Initialize, cleared
    // when the router is destroyed.
    static InputReceiver* instance;

    bool enableNpcTalk = true;       // false: taps on townspeople are passed over
    bool skipThisFrame = false;      // set by OnUIButton; the next step only clears it
    bool enableObjectTouch = false;  // the object lock: while true every world tap is ignored

    // Makes this router the scene's instance; the scene loader calls it once.
    void Initialize();
    void Awake() override;
    void OnDestroy() override;
    // The per-frame step (only while enabled).
    void Update() override;

    // Bound in scene content.
    void EnableNpcTalk(bool on) { enableNpcTalk = on; }
    void EnableObjectLock(bool locked) { enableObjectTouch = locked; }
    // Bound to buttons that lie over the world, so their press is not also a world tap.
    void OnUIButton() { skipThisFrame = true; }

    static void Describe(engine::Fields& f) {
        f("enableNpcTalk", &InputReceiver::enableNpcTalk);
        f("enableObjectTouch", &InputReceiver::enableObjectTouch);
        f.Method("EnableNpcTalk", &InputReceiver::EnableNpcTalk);
        f.Method("EnableObjectLock", &InputReceiver::EnableObjectLock);
        f.Method("OnUIButton", &InputReceiver::OnUIButton);
    }

private:
    // One tap at a world point (world units).
    void RouteTap(engine::Vec2 worldPoint);
    // The tap ended on a "MainActor" or "AnimalActor" object.
    void SelectCharacter(engine::Object* hit);
};
