#pragma once
// One thunder flash: the light's colour swings toward the thunder colour
// along a curve, the sound plays once after its delay, and the colour returns.
#include "engine/animation/AnimationCurve.h"
#include "engine/scene/Component.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Registry.h"

namespace engine {
class AudioSource;
class Light;
}  // namespace engine

class ThunderEffect : public engine::Component {
public:
    engine::Color thunderColor = engine::Color::White();  // colour at the flash's peak
    engine::AnimationCurve colorCurve;                    // share of the thunder colour over 0..1 of the flash
    engine::Ref<engine::Light> directionalLight;          // the light that flashes
    engine::Ref<engine::AudioSource> sound;               // the thunder
    float ThunderTime = 1.2f;                             // seconds of the flash
    float SoundDealy = 1;                                 // seconds into the flash before the sound

    void Play();

    static void Describe(engine::Fields& f) {
        f("thunderColor", &ThunderEffect::thunderColor);
        f("colorCurve", &ThunderEffect::colorCurve);
        f("directionalLight", &ThunderEffect::directionalLight);
        f("sound", &ThunderEffect::sound);
        f("ThunderTime", &ThunderEffect::ThunderTime);
        f("SoundDealy", &ThunderEffect::SoundDealy);
        f.Method("Play", &ThunderEffect::Play);
    }

private:
    engine::Routine IE_Thunder();
};
