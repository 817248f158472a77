#pragma once
// The demo scene's components: a routine lights lanterns from a template one
// by one, a delayed call snuffs the first, and an event shows a banner.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Registry.h"

class DemoLanternMaker : public engine::Component {
public:
    std::string lanternTemplate;  // resource path of the lantern
    int count = 3;                // lanterns to light
    float interval = 0.5f;        // seconds between two lanterns
    float snuffDelay = 1.0f;      // seconds after the last one until the first goes out
    engine::Event onDone;         // raised once every lantern is lit

    void Start() override;

    static void Describe(engine::Fields& f) {
        f("lanternTemplate", &DemoLanternMaker::lanternTemplate);
        f("count", &DemoLanternMaker::count);
        f("interval", &DemoLanternMaker::interval);
        f("snuffDelay", &DemoLanternMaker::snuffDelay);
        f("onDone", &DemoLanternMaker::onDone);
    }

private:
    engine::Routine IE_LightAll();
    std::vector<engine::Ref<engine::Object>> lanterns;
};

class DemoFlicker : public engine::Component {
public:
    float period = 0.25f;  // seconds per flicker
    int flickers = 0;

    void Update() override;

    static void Describe(engine::Fields& f) { f("period", &DemoFlicker::period); }

private:
    float elapsed = 0;
};

class DemoBanner : public engine::Component {
public:
    std::string text;
    void Show(std::string message);

    static void Describe(engine::Fields& f) { f.Method("Show", &DemoBanner::Show); }
};
