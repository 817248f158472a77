/*
 * Starts the bean field in a known state at each visit: plant switch on, cast posed by quest
 * progress, bean counter shown. The switch is a static of BeanGenerator, so it isn't tied to this
 * object; OnStart raises it and the StopBeanGenerate code lowers it. Fuchsia and her tea are
 * handled as a pair by two quest checks, whose order decides the outcome.
 */
#include "story/scripts/StoryTrigger_FarmBean.h"

#include <utility>

#include "engine/scene/Object.h"
#include "screens/UIItemCount.h"
#include "world/BeanGenerator.h"

ENGINE_COMPONENT(StoryTrigger_FarmBean);

namespace {

using C = CharacterType;

constexpr int kBeanQuestStory = 101601;
constexpr const char* kTea = "Food_GreenTea";

}  // namespace

void StoryTrigger_FarmBean::OnStart() {
    StoryTrigger_Base::OnStart();
    // The switch outlives the scene: every visit starts the plant again.
    BeanGenerator::s_EnableBeanGenerate = true;
    CheckBeanQuest();
    CheckQuest_126();
    CheckQuest_142();
    ActorPlayAnimation(C::Voza, "FarmBean", 0);
    ActorPlayAnimation(C::Vezez, "FarmBean", 0);
    if (UIItemCount::instance) UIItemCount::instance->ShowItemCountUI(static_cast<int>(IngredientItemId::Bean));
}

void StoryTrigger_FarmBean::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}

const StoryCodeTable& StoryTrigger_FarmBean::Codes() const {
    static const StoryCodeTable table = MakeStoryCodes<StoryTrigger_FarmBean>({
        {"StopBeanGenerate", &StoryTrigger_FarmBean::OnStopBeanGenerate},
    });
    return table;
}

const StoryNeeds& StoryTrigger_FarmBean::Needs() const {
    static const StoryNeeds needs = [] {
        StoryNeeds n;
        n.anchors = {"Pos_06", kTea};
        // Chichi drives the cart here: her placing acts only where a scene has her.
        n.characters = {C::Voza, C::Vezez, C::Fuchsia};
        n.states = {{C::Voza, "FarmBean", ""}, {C::Vezez, "FarmBean", ""}, {C::Fuchsia, "Sit_Down", ""}};
        return n;
    }();
    return needs;
}

// There is no once-only gate here, so the story is requested at each start for as long as quest 4
// is in progress.
void StoryTrigger_FarmBean::CheckBeanQuest() {
    if (IsQuestProgress(4)) OnShowStroy_ID(kBeanQuestStory, 2.0f);
}

// Both branches set Fuchsia and the tea outright, so neither depends on how the scene was saved.
// The tea is optional and skipped when its anchor isn't found.
void StoryTrigger_FarmBean::CheckQuest_126() {
    engine::Object* tea = FindAnchor(kTea);
    if (IsQuestClear(125)) {
        ActiveActor(C::Fuchsia, true, false, "");
        SitDownActor(C::Fuchsia, "", false, "Sit_Down");
        if (tea) tea->SetActive(true);
        SetActorPosition(C::Chichi, "Pos_06", "Farming", true);
    } else {
        ActiveActor(C::Fuchsia, false, false, "");
        if (tea) tea->SetActive(false);
    }
}

// Takes back what CheckQuest_126 showed, so it has to run after it. Chichi's position is left as
// it was set.
void StoryTrigger_FarmBean::CheckQuest_142() {
    if (!IsQuestClearOrProgress(142)) return;
    ActiveActor(C::Fuchsia, false, false, "");
    if (engine::Object* tea = FindAnchor(kTea)) tea->SetActive(false);
}

void StoryTrigger_FarmBean::OnStopBeanGenerate() { BeanGenerator::s_EnableBeanGenerate = false; }
