/*
 * Sets up the honey glade from quests 26 and 119 when the scene starts, and answers one code that
 * sends Voza and Vezez to Jack. Both checks decide whether Jack is shown, so the later one has the
 * last word.
 */
#include "story/scripts/StoryTrigger_ForestHoney.h"

#include <utility>

#include "engine/scene/Object.h"

ENGINE_COMPONENT(StoryTrigger_ForestHoney);

namespace {
using C = CharacterType;
constexpr int kInjuredJackStory = 114401;
constexpr const char* kBall = "Ball";
}  // namespace

void StoryTrigger_ForestHoney::Describe(engine::Fields& f) {
    f("listHoneyObject", &StoryTrigger_ForestHoney::listHoneyObject);
}

void StoryTrigger_ForestHoney::OnStart() {
    StoryTrigger_Base::OnStart();
    // Keep this order: with quest 26 cleared and quest 119 open, the first check hides Jack and
    // the second shows him again. Reversed, he would be missing from his own story.
    CheckQuest26();
    CheckQuest119();
}

void StoryTrigger_ForestHoney::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}

const StoryCodeTable& StoryTrigger_ForestHoney::Codes() const {
    using S = StoryTrigger_ForestHoney;
    static const StoryCodeTable table = MakeStoryCodes<S>({
        {"HurryToJack",
         [](S& s) { s.WalkActors({{C::Voza, "Pos_02", 1.5f, 0.3f, 1.5f}, {C::Vezez, "Pos_03", 1.5f, 0.5f, 1.5f}}); }},
    });
    return table;
}

const StoryNeeds& StoryTrigger_ForestHoney::Needs() const {
    static const StoryNeeds needs = [] {
        StoryNeeds n;
        n.anchors = StoryAnchors("Pos_{0:00}", 1, 3);
        n.anchors.push_back(kBall);
        n.characters = {C::Vezez, C::Voza, C::Micheal, C::Jack};
        n.states = {{C::Jack, "Hurt", ""}};
        // The two shadow children that CheckQuest119 swaps by name; they must match the names
        // given there.
        n.characterChildren = {{C::Jack, "Shadow", ""}, {C::Jack, "Shadow_Hurt", ""}};
        return n;
    }();
    return needs;
}

void StoryTrigger_ForestHoney::CheckQuest26() {
    if (IsQuestClear(26)) ShowActors({C::Micheal, C::Jack}, false);
}

void StoryTrigger_ForestHoney::CheckQuest119() {
    if (!IsQuestOpen(119)) return;
    ShowActors({C::Jack}, true);
    PlaceActors({{C::Jack, "Pos_01", "Hurt"}});
    SwitchShadow(C::Jack, "Shadow", "Shadow_Hurt");
    if (engine::Object* ball = FindAnchor(kBall)) ball->SetActive(true);
    OnShowStroy_ID(kInjuredJackStory, 0);
    // No honey is gathered while Jack lies here.
    for (const engine::Ref<TouchObject>& honey : listHoneyObject)
        if (honey) honey->object()->SetActive(false);
}
