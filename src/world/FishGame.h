#pragma once
// Hook dragging: a press on the hook makes it follow the finger; a release
// over the hook lets go, and the line reels it back in.
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "world/FishLineRenderer.h"

class FishGame : public engine::Component {
public:
    engine::Ref<engine::Object> FishHook;           // the hook's object
    engine::Ref<FishLineRenderer> lineRenderer;     // the line to the hook
    bool bHookDrag = false;                         // the hook follows the finger

    void Update() override;
    // Scene bindings: start dragging.
    void OnTouchFishHook() { bHookDrag = true; }
    // Ends a drag and reels the hook in.
    void OnReleaseFishHook();

    static void Describe(engine::Fields& f) {
        f("FishHook", &FishGame::FishHook);
        f("lineRenderer", &FishGame::lineRenderer);
        f.Method("OnTouchFishHook", &FishGame::OnTouchFishHook);
        f.Method("OnReleaseFishHook", &FishGame::OnReleaseFishHook);
    }
};
