/*
 * Runs the glade scene in which Franky is met and Daisy casts her spell. After the base class has
 * started, one check plays a talk once for quest 9 and another shows or hides Daisy by the state
 * of quest 137. From then on the scene moves by text codes, which Codes() maps to walks or
 * methods. The spell codes share two effects and the scene light: "DaisyCastMagic" brings them in
 * and "MagicEnd" puts them back.
 */
#include "story/scripts/StoryTrigger_ForestMushroom.h"

#include <utility>

#include "engine/scene/Object.h"
#include "screens/UIUtility.h"

ENGINE_COMPONENT(StoryTrigger_ForestMushroom);

namespace {
using C = CharacterType;
constexpr int kFrankyStory = 102420;
constexpr const char* kFruit = "forestFruit";
constexpr const char* kMushroomMarker = "Mushroom";  // written without "@"
constexpr float kTintSeconds = 3;
}  // namespace

void StoryTrigger_ForestMushroom::Describe(engine::Fields& f) {
    f("spellEffect_01", &StoryTrigger_ForestMushroom::spellEffect_01);
    f("spellEffect_02", &StoryTrigger_ForestMushroom::spellEffect_02);
    f("sceneLight", &StoryTrigger_ForestMushroom::sceneLight);
    f("changeColor", &StoryTrigger_ForestMushroom::changeColor);
}

void StoryTrigger_ForestMushroom::OnStart() {
    StoryTrigger_Base::OnStart();
    CheckQuest_09();
    CheckQuest_137();
}

void StoryTrigger_ForestMushroom::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}

const StoryCodeTable& StoryTrigger_ForestMushroom::Codes() const {
    using S = StoryTrigger_ForestMushroom;
    // Built on the first call and shared by every instance, so a handler gets its trigger as the
    // parameter and captures nothing.
    static const StoryCodeTable table = MakeStoryCodes<S>({
        {"MoveFranky", [](S& s) { s.WalkActors({{C::Franky, "Pos_02", 1.2f}}); }},
        {"MoveToNecklace", [](S& s) { s.WalkActors({{C::Voza, "Pos_03", 1.6f, 0, 1.5f}, {C::Vezez, "Pos_04", 2, 0, 1.7f}}); }},
        {"MoveToDaisy",
         [](S& s) { s.WalkActors({{C::Voza, "Pos_05", 1.4f, 0, 1.4f}, {C::Vezez, "Pos_06", 1.4f, 0.5f, 1.4f}}); }},
        {"VezezSob", [](S& s) { s.WalkActors({{C::Vezez, "Pos_07", 2.2f, 0, 2.2f}}); }},
        {"ShowFruit", &S::OnShowFruit},
        {"DaisyCastMagic", &S::OnDaisyCastMagic},
        {"MagicEnd", [](S& s) { s.StartRoutine(s.IE_MagicEnd()); }},
    });
    return table;
}

const StoryNeeds& StoryTrigger_ForestMushroom::Needs() const {
    static const StoryNeeds needs = [] {
        StoryNeeds n;
        n.anchors = StoryAnchors("Pos_{0:00}", 1, 7);
        n.anchors.push_back(kFruit);
        n.characters = {C::Vezez, C::Voza, C::Franky, C::Daisy};
        // Both states are played by name in the spell methods below; a state added there belongs
        // in this list too.
        n.states = {{C::Daisy, "Spell_Type02", ""}, {C::Daisy, "Idle_Stop", ""}};
        return n;
    }();
    return needs;
}

void StoryTrigger_ForestMushroom::CheckQuest_09() {
    // The marker lets the talk through once, so later visits end here with Franky hidden.
    if (!OnceByQuestMarker(9, kMushroomMarker)) {
        ShowActors({C::Franky}, false);
        return;
    }
    OnShowStroy_ID(kFrankyStory, 0.5f);
    PlaceActors({{C::Franky, "Pos_01", "", false}});
    ShowActors({C::Franky}, true);
}

void StoryTrigger_ForestMushroom::CheckQuest_137() { ShowActors({C::Daisy}, IsQuestOnOffer(137)); }

void StoryTrigger_ForestMushroom::OnShowFruit() {
    if (engine::Object* fruit = FindAnchor(kFruit)) StartRoutine(UIUtility::IE_RendererAll(true, fruit, 0.5f, 1, true));
}

void StoryTrigger_ForestMushroom::OnDaisyCastMagic() {
    if (engine::Object* fruit = FindAnchor(kFruit)) StartRoutine(UIUtility::IE_RendererAll(false, fruit, 0.5f, 1, true));
    ActorPlayAnimation(C::Daisy, "Spell_Type02", 0);
    BlendLight(sceneLight.get(), changeColor, 0, kTintSeconds);
    // The effects are staggered, at 2 and 3 seconds, the second one arriving as the 3-second tint
    // completes.
    if (spellEffect_01) StartRoutine(UIUtility::IE_DelayedActivate(spellEffect_01.get(), 2));
    if (spellEffect_02) StartRoutine(UIUtility::IE_DelayedActivate(spellEffect_02.get(), 3));
}

engine::Routine StoryTrigger_ForestMushroom::IE_MagicEnd() {
    FadeScreen(true, 2, 0);
    // Matches the 2 seconds of the fade, so the pose, effects and light change while the screen is
    // dark.
    co_await engine::Wait(2);
    ActorPlayAnimation(C::Daisy, "Idle_Stop", 0);
    if (spellEffect_01) spellEffect_01->SetActive(false);
    if (spellEffect_02) spellEffect_02->SetActive(false);
    // The light goes to plain white, not to the colour it had before the spell.
    if (sceneLight) sceneLight->color = engine::Color::White();
    co_await engine::Wait(0.5f);
    FadeScreen(false, 2, 0.2f);
}
