#pragma once
// The bean plant: shakes and launches a bean every 3 to 15 seconds while the
// shared switch is on; big beans and tomatoes come by the hunger rule and are
// announced by the heroes before they fly.
#include <string>

#include "engine/scene/Component.h"
#include "engine/base/Handle.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Tween.h"

class BeanGenerator : public engine::Component {
public:
    // The plants launch only while set; shared by every plant, kept across
    // scenes (the bean field's story switches it on at every visit).
    static bool s_EnableBeanGenerate;

    std::string BeanObject;     // template path of the ordinary bean
    std::string BigBeanObject;  // template path of the big bean
    std::string TomatoObject;   // template path of the tomato
    engine::Ref<engine::TweenPosition> tween;        // shakes the plant before a launch; may be none
    engine::Ref<engine::ParticleSystem> BigEffect;   // played before a special launch

    void Start() override { GenerateBeen(); }

    // One launch, then the next routine of the chain.
    engine::Routine IE_GenerateBeen();
    // Starts one more chain of launches.
    void GenerateBeen() { StartRoutine(IE_GenerateBeen()); }

    static bool IsEnableBeanGenrate() { return s_EnableBeanGenerate; }
    static void EnableBeanGenerate(bool enable) { s_EnableBeanGenerate = enable; }

    static void Describe(engine::Fields& f) {
        f("BeanObject", &BeanGenerator::BeanObject);
        f("BigBeanObject", &BeanGenerator::BigBeanObject);
        f("TomatoObject", &BeanGenerator::TomatoObject);
        f("tween", &BeanGenerator::tween);
        f("BigEffect", &BeanGenerator::BigEffect);
        f.Method("GenerateBeen", &BeanGenerator::GenerateBeen);
    }
};
