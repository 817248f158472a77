#pragma once
// Fades every sprite under the fade's parent object (a character or a prop
// group) out, or in to the alphas they had when first collected.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/base/Handle.h"
#include "engine/scene/Registry.h"

namespace engine {
class SpriteRenderer;
}

class Sprite_FadeAlpha : public engine::Component {
public:
    float startDelay = 0;  // seconds from StartFade to the first change
    float duration = 0;    // seconds of the fade; 0 or less changes nothing after the delay
    bool bShow = false;    // true fades out to 0; false sets 0 at once and fades in
    // Collected at the first fade and kept for the life of the component.
    std::vector<engine::Ref<engine::SpriteRenderer>> listSprite;
    std::vector<float> listOriginAlpha;  // alpha of each collected sprite at that moment

    void StartFade();
    // Ends every running fade and puts each collected sprite back at its recorded alpha.
    void StopFade();

    static void Describe(engine::Fields& f) {
        f("startDelay", &Sprite_FadeAlpha::startDelay);
        f("duration", &Sprite_FadeAlpha::duration);
        f("bShow", &Sprite_FadeAlpha::bShow);
        f.Method("StartFade", &Sprite_FadeAlpha::StartFade);
        f.Method("StopFade", &Sprite_FadeAlpha::StopFade);
    }

private:
    engine::Routine IE_Fade();
    void SetAlphaByRatio(float u);  // u: 0..1 of the way from hidden to recorded alpha
};
