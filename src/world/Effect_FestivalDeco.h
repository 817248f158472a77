#pragma once
// The village's festival decorations: shown decoration by decoration, each
// one's parts fading in one after another with the component's sound, or all
// at once without fades or sound.
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"

class Effect_FestivalDeco : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> listTargetEffect;  // the decorations, in staging order
    float startDelay = 0;     // seconds before the first decoration
    float itemDelay = 0.2f;   // seconds before each part's fade
    float elementDelay = 0.2f;  // seconds after a decoration's last part

    // The staged show, with the audio source on this object.
    void ActivateDeco();
    // Every decoration and its parts at once.
    void ForceActivateAll();

    static void Describe(engine::Fields& f) {
        f("listTargetEffect", &Effect_FestivalDeco::listTargetEffect);
        f("startDelay", &Effect_FestivalDeco::startDelay);
        f("itemDelay", &Effect_FestivalDeco::itemDelay);
        f("elementDelay", &Effect_FestivalDeco::elementDelay);
        f.Method("ActivateDeco", &Effect_FestivalDeco::ActivateDeco);
        f.Method("ForceActivateAll", &Effect_FestivalDeco::ForceActivateAll);
    }

private:
    engine::Routine IE_ActivateDeco();
};
