#pragma once
// The opening of a new game (scene Title_Start): the intro pictures, Vezez
// and Voza's entry and first dialogue, then the first guided taps: the
// ground (Voza walks there), the berry, and the menu button to the forest.
#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Registry.h"
#include "story/StoryTrigger_Base.h"

namespace engine {
class Object;
}

class StoryTrigger_Title_Start : public StoryTrigger_Base {
public:
    engine::Ref<engine::Object> groundTrigger;  // the ground's tap zone: the mark points here, Voza walks here
    engine::Ref<engine::Object> fruitTrigger;   // the berry's tap zone; its box collider is off until shown

    void OnStart() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;
    const StoryCodeTable& Codes() const override;
    const StoryNeeds& Needs() const override;

    void OnTouchIntro();
    void OnFruits();
    void OnTouchGround();
    void OnShowTouchBerry();
    void OnTouchBerry();
    void OnNext();

    static void Describe(engine::Fields& f) {
        f("groundTrigger", &StoryTrigger_Title_Start::groundTrigger);
        f("fruitTrigger", &StoryTrigger_Title_Start::fruitTrigger);
    }
};
