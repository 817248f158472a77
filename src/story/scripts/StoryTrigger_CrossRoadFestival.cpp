/*
 * Opens the festival talk at scene start and then moves the cast in step with trigger codes. One
 * code starts the long march, whose order, timing and anchors all come from the MoveGroups()
 * table; another starts the fade that leads on to the festival, and a third walks Fuchsia and
 * Daisy off. Needs() reads the same table, so an actor added to the march is also asked for there,
 * while its anchor must lie within Pos_01 to Pos_21.
 */
#include "story/scripts/StoryTrigger_CrossRoadFestival.h"

#include <utility>

#include "engine/scene/Object.h"
#include "world/Actor_Base.h"

ENGINE_COMPONENT(StoryTrigger_CrossRoadFestival);

namespace {

using C = CharacterType;

constexpr int kFestivalStory = 118401;
constexpr float kMarch = 1.2f;

// Fixes walking and animation speed for the whole march, so table entries differ only in actor,
// anchor and delay.
ActorWalk March(C type, const char* anchor, float delay) { return {type, anchor, kMarch, delay, 1}; }

}  // namespace

const std::vector<StoryTrigger_CrossRoadFestival::MoveGroup>& StoryTrigger_CrossRoadFestival::MoveGroups() {
    // Each wait counts from the start of the group before, not from its arrival: the groups start
    // at 1, 6, 8, 10, 12, 14, 16 and 18.5 s. Jose's delay of 2 in the third group therefore falls
    // at 10 s, together with Joy's start.
    static const std::vector<MoveGroup> groups = {
        {1.0f, {March(C::Franky, "Pos_01", 0), March(C::Jean, "Pos_02", 0)}},
        {5.0f, {March(C::Coco, "Pos_03", 0), March(C::Voza, "Pos_04", 0.5f)}},
        {2.0f, {March(C::Yoyo, "Pos_15", 0), March(C::Daisy, "Pos_16", 0.5f), March(C::Chichi, "Pos_17", 1.25f),
                March(C::Jose, "Pos_18", 2)},
         true},
        {2.0f, {March(C::Joy, "Pos_08", 0), March(C::Anne, "Pos_09", 1)}},
        {2.0f, {March(C::Ruby, "Pos_10", 0), March(C::Edward, "Pos_11", 1)}},
        {2.0f, {March(C::Vezez, "Pos_12", 0), March(C::Jack, "Pos_13", 0.5f), March(C::Micheal, "Pos_14", 1.25f)}},
        {2.0f, {March(C::Vivi, "Pos_05", 0), March(C::Alain, "Pos_06", 0.5f)}},
        {2.5f, {March(C::Baron, "Pos_07", 0)}},
    };
    return groups;
}

void StoryTrigger_CrossRoadFestival::OnStart() {
    StoryTrigger_Base::OnStart();
    OnShowStroy_ID(kFestivalStory, 0);
}

void StoryTrigger_CrossRoadFestival::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}

const StoryCodeTable& StoryTrigger_CrossRoadFestival::Codes() const {
    static const StoryCodeTable table = MakeStoryCodes<StoryTrigger_CrossRoadFestival>({
        {"StartMove", &StoryTrigger_CrossRoadFestival::OnStartMove},
        {"FadeDasiyAndFuchsia", &StoryTrigger_CrossRoadFestival::OnFadeDasiyAndFuchsia},
        {"FuchsiaDaisyMove", &StoryTrigger_CrossRoadFestival::OnFuchsiaDaisyMove},
    });
    return table;
}

const StoryNeeds& StoryTrigger_CrossRoadFestival::Needs() const {
    static const StoryNeeds needs = [] {
        StoryNeeds n;
        n.anchors = StoryAnchors("Pos_{0:00}", 1, 21);
        // Fuchsia and Zoredo have no walk in the march, so the loop below would not bring them in.
        n.characters = {C::Fuchsia, C::Daisy, C::Zoredo};
        for (const MoveGroup& group : MoveGroups())
            for (const ActorWalk& walk : group.walks) n.characters.push_back(walk.character);
        return n;
    }();
    return needs;
}

void StoryTrigger_CrossRoadFestival::OnStartMove() { StartRoutine(IE_StartMove()); }

void StoryTrigger_CrossRoadFestival::OnFadeDasiyAndFuchsia() { StartRoutine(IE_StartFestival()); }

void StoryTrigger_CrossRoadFestival::OnFuchsiaDaisyMove() {
    WalkActors({{C::Fuchsia, "Pos_20", 1.2f, 0, 1}, {C::Daisy, "Pos_21", 1.2f, 0.5f, 1}});
}

engine::Routine StoryTrigger_CrossRoadFestival::IE_StartMove() {
    // The groups live in a static table, so this reference stays valid across the wait.
    for (const MoveGroup& group : MoveGroups()) {
        co_await engine::Wait(group.wait);
        if (group.zoredoRidesChichi) {
            Actor_Base* zoredo = GetActorByType(C::Zoredo);
            Actor_Base* chichi = GetActorByType(C::Chichi);
            // Done before the group's walks are ordered, so that Zoredo is already attached when
            // Chichi sets off.
            if (zoredo && chichi) zoredo->object()->SetParent(chichi->object(), true);
        }
        for (const ActorWalk& walk : group.walks)
            MoveCharacter_Name(walk.character, walk.anchor, walk.speed, walk.delay, walk.animationSpeed);
    }
}

// The fade out runs from 1.5 to 3 s, the extra figures go at 4 s behind the covered screen, and
// the fade in runs from 4.5 to 6 s. Daisy starts at 5.5 s, while the picture is still returning.
engine::Routine StoryTrigger_CrossRoadFestival::IE_StartFestival() {
    co_await engine::Wait(1.5f);
    FadeScreen(true, 1.5f, 0);
    co_await engine::Wait(2.5f);
    if (engine::Object* extra = extraActor.get()) extra->SetActive(false);
    FadeScreen(false, 1.5f, 0.5f);
    WalkActors({{C::Daisy, "Pos_19", 1.2f, 1.5f, 1}});
    ClearSpecialEvent(SpecialEventType::Quest150_CrossRoad);
}
