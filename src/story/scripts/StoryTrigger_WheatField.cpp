/*
 * Sets up the wheat field for the current quest state and answers the story codes raised there. At
 * scene start a chain of checks places or hides characters and props, and the one for quest 139
 * can also start a story. Later events go to the base class, while the code table supplies this
 * scene's walks, animations and scene change. The needs list names the anchors, characters and
 * states used here, so it has to grow with the code.
 */
#include "story/scripts/StoryTrigger_WheatField.h"

#include <utility>

#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"

ENGINE_COMPONENT(StoryTrigger_WheatField);

namespace {

using C = CharacterType;
using F = SpecialEventType;

constexpr const char* kPastel = "OilPastel";
constexpr const char* kCoffee = "Food_Coffee";

}  // namespace

void StoryTrigger_WheatField::OnStart() {
    StoryTrigger_Base::OnStart();
    // The order matters: the first two checks may place Anne, and the last two then hide her, so
    // quest 149 or a festival day wins.
    CheckQuest_139();
    CheckQuest_147();
    CheckQuest_149();
    Check_Festival();
}

void StoryTrigger_WheatField::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}

void StoryTrigger_WheatField::ShowProp(const char* name) {
    if (engine::Object* prop = FindAnchor(name)) prop->SetActive(true);
}

void StoryTrigger_WheatField::CheckQuest_139() {
    // The one-time event is asked about only after quest 139 is clear, because the test before it
    // short-circuits. In every other case Joy and Jean are hidden and Anne is left alone.
    if (!IsQuestClear(139) || !OnceBySpecialEvent(F::Quest139_Drawing)) {
        ShowActors({C::Joy, C::Jean}, false);
        return;
    }
    ActiveActor(C::Joy, true, false, "Pos_06");
    ActiveActor(C::Jean, true, false, "Pos_07");
    ShowActors({C::Voza, C::Vezez}, false);
    PlaceActors({{C::Anne, "Pos_03"}});
    ActorPlayAnimation(C::Jean, "Drawing", 0);
    ShowProp(kPastel);
    OnShowStroy_ID(117040, 1.0f);
}

void StoryTrigger_WheatField::CheckQuest_147() {
    if (!IsQuestOpen(147)) return;
    PlaceActors({{C::Anne, "Pos_03"}});
    ShowProp(kCoffee);
}

void StoryTrigger_WheatField::CheckQuest_149() {
    if (IsQuestProgress(149)) ShowActors({C::Anne}, false);
}

void StoryTrigger_WheatField::Check_Festival() {
    if (IsFestivalDay()) ShowActors({C::Anne}, false);
}

const StoryCodeTable& StoryTrigger_WheatField::Codes() const {
    using S = StoryTrigger_WheatField;
    // Built on the first call and shared by all instances, so each entry receives the trigger as
    // an argument instead of capturing it.
    static const StoryCodeTable table = MakeStoryCodes<S>({
        {"Quest_20_0", [](S& s) { s.ChangeScene(SceneType::WheatSmashing, 0.5f, 1.5f); }},
        {"MoveVezez", &S::OnMoveVezez},
        {"OutAnne", [](S& s) { s.WalkActors({{C::Anne, "Pos_02", 1.5f, 0, 1.3f}}); }},
        {"DrawingEnd", &S::OnDrawingEnd},
    });
    return table;
}

const StoryNeeds& StoryTrigger_WheatField::Needs() const {
    static const StoryNeeds needs = [] {
        StoryNeeds n;
        n.anchors = StoryAnchors("Pos_{0:00}", 1, 7);
        // ShowProp looks its props up through FindAnchor, which is why the two props are listed
        // among the anchors.
        n.anchors.insert(n.anchors.end(), {kPastel, kCoffee});
        n.characters = {C::Vezez, C::Voza, C::Anne, C::Joy, C::Jean};
        n.states = {{C::Jean, "Drawing"}, {C::Jean, "Drawing_End"}};
        return n;
    }();
    return needs;
}

void StoryTrigger_WheatField::OnMoveVezez() {
    // Both speed changes are due next frame, in this order: Vezez ends at 2.
    WalkActors({{C::Vezez, "Pos_01", 2.5f, 0, 1.8f}});
    ChangeCharacterAnimationSpeed(C::Vezez, 2, 0);
}

void StoryTrigger_WheatField::OnDrawingEnd() {
    ActorPlayAnimation(C::Jean, "Drawing_End", 0);
    WalkActors({{C::Joy, "Pos_04", 1.5f, 0, 1.3f}, {C::Anne, "Pos_05", 1.5f, 1, 1.3f}});
}
