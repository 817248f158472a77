/*
 * Stages the eastern forest for the current quest state, then serves the story codes that move its
 * cast. OnStart runs the quest checks one after another on the same actors and props, so a later
 * check overrides an earlier one and their order is part of the logic. Codes() pairs each code
 * with a short action or with a timed routine that covers its changes with a screen fade. Needs()
 * lists the anchors, characters and animation states that the checks and codes refer to by name,
 * so the two must be kept in step.
 */
#include "story/scripts/StoryTrigger_ForestEast.h"

#include <utility>

#include "core/GameSaveData.h"
#include "engine/scene/Object.h"
#include "screens/UIItemShop.h"
#include "screens/UIUtility.h"
#include "world/Actor_Base.h"

ENGINE_COMPONENT(StoryTrigger_ForestEast);

namespace {
using C = CharacterType;
constexpr int kJeanStory = 102501;
constexpr const char* kCoffeeMaker = "CoffeMaker";
constexpr const char* kTeaCook = "TeaCook";
constexpr const char* kTeaTable = "TeaTable";
constexpr const char* kTreasureBox = "TreasureBox";
}  // namespace

void StoryTrigger_ForestEast::Describe(engine::Fields& f) { f("festivalDeco", &StoryTrigger_ForestEast::festivalDeco); }

void StoryTrigger_ForestEast::OnStart() {
    // The base start comes first, then the checks in an order that matters. CheckQuest_110 may
    // hide Yoyo and CheckQuest_22 deactivates Coco before CheckQuest_140 and CheckQuest_151 bring
    // them back; Check_Festival must follow CheckQuest_127, which may have just switched the
    // coffee maker on.
    StoryTrigger_Base::OnStart();
    CheckQuest_10();
    CheckQuest_22();
    CheckQuest_69();
    CheckQuest_110();
    CheckQuest_127();
    CheckQuest_140();
    Check_Festival();
    CheckQuest_151();
}

void StoryTrigger_ForestEast::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}

const StoryCodeTable& StoryTrigger_ForestEast::Codes() const {
    using S = StoryTrigger_ForestEast;
    // Built once and shared by all instances: the lambdas capture nothing and work on the S& they
    // are handed, so no entry holds on to a particular trigger.
    static const StoryCodeTable table = MakeStoryCodes<S>({
        {"MoveVezezVoza", [](S& s) { s.WalkActors({{C::Vezez, "Pos_01", 1.3f}, {C::Voza, "Pos_02", 1.2f, 1.5f}}); }},
        {"MoveVezezVoza2",
         [](S& s) { s.WalkActors({{C::Voza, "Pos_06", 1.2f}, {C::Vezez, "Pos_07", 1.6f, 0.5f, 1.5f}}); }},
        {"MoveVezezVoza3",
         [](S& s) { s.WalkActors({{C::Voza, "Pos_17", 1.2f, 1}, {C::Vezez, "Pos_18", 1.6f, 0, 1.5f}}); }},
        {"MoveCoco",
         [](S& s) {
             // CheckQuest_22 deactivated Coco at the start of the visit, so she has to be shown
             // before she can be seen walking.
             s.ShowActors({C::Coco}, true);
             s.WalkActors({{C::Coco, "Pos_03", 1.5f}});
         }},
        {"GotoCocoStore",
         [](S& s) {
             s.WalkActors({{C::Vezez, "Pos_04", 1.2f, 0.3f},
                           {C::Voza, "Pos_05", 1.2f, 0.6f},
                           {C::Ruby, "Pos_05", 1.2f, 0.9f},
                           {C::Coco, "Pos_05", 1.2f, 1.2f}});
         }},
        {"RubyCoffeeMachine",
         [](S& s) {
             s.WalkActors({{C::Ruby, "Pos_13", 1.2f}, {C::Voza, "Pos_30", 1.2f, 2}, {C::Vezez, "Pos_31", 1.2f, 3}});
         }},
        {"MoveTeaTime", [](S& s) { s.StartRoutine(s.IE_TeaTime()); }},
        {"MakeCoffeeMachine", [](S& s) { s.StartRoutine(s.IE_MakeCoffeMachine()); }},
        {"OpenRubyShop", &S::OnOpenRubyShop},
        {"ShowTreasureBox",
         [](S& s) {
             if (engine::Object* box = s.FindAnchor(kTreasureBox))
                 s.StartRoutine(UIUtility::IE_RendererAll(true, box, 0, 1, true));
         }},
        {"StartHeavyRain", [](S& s) { s.OnChangeWeather(WeatherType::HeavyRain, 0.5f); }},
        {"Quest_151_EventValue", [](S& s) { s.AddQuestEventValue(151, "@ForestEast"); }},
    });
    return table;
}

const StoryNeeds& StoryTrigger_ForestEast::Needs() const {
    static const StoryNeeds needs = [] {
        StoryNeeds n;
        // Yields "Pos_01" to "Pos_31"; the seven props are appended by name, which makes 38
        // anchors.
        n.anchors = StoryAnchors("Pos_{0:00}", 1, 31);
        for (const char* prop : {kCoffeeMaker, kTeaCook, kTeaTable, kTreasureBox, "Chair01", "Chair02", "Carpet"})
            n.anchors.push_back(prop);
        n.characters = {C::Vezez, C::Voza,   C::Jean,     C::Coco,   C::Ruby, C::Daisy, C::Micheal, C::Yoyo,
                        C::Edward, C::Zoredo, C::Vivi,    C::Anne,   C::Voza_Npc, C::Chichi, C::Joy, C::Jose};
        // The animation names played by CheckQuest_151 and IE_MakeCoffeMachine. A new animation
        // there needs an entry here too.
        n.states = {{C::Anne, "GuitarLoop", ""},   {C::Voza_Npc, "Play_Mandolin", ""}, {C::Coco, "Tambourin", ""},
                    {C::Chichi, "Flute", ""},      {C::Joy, "VezezRide_Stop", ""},     {C::Edward, "Work", ""},
                    {C::Edward, "Idle_Stop", ""}};
        return n;
    }();
    return needs;
}

// --- start rules

void StoryTrigger_ForestEast::CheckQuest_10() {
    GameSaveData* save = GameSaveData::instance;
    // Jean's scene needs quest 7 running and quest 10 neither running nor cleared. On a later
    // visit with quest 10 in progress this branch hides Jean, though CheckQuest_140 or
    // CheckQuest_151 may still show him afterwards.
    if (!save || IsQuestClearOrProgress(10) || !IsQuestProgress(7)) {
        ShowActors({C::Jean}, false);
        return;
    }
    save->StartQuest(10);
    // Refused (three quests already running): nothing is staged, and the
    // next visit tries again.
    if (!IsQuestProgress(10)) {
        ShowActors({C::Jean}, false);
        return;
    }
    // Reached only when quest 10 has really started, so the story and both map unlocks happen on
    // that one visit.
    OnShowStroy_ID(kJeanStory, 0.5f);
    StopActionOrder(C::Vezez);
    StopActionOrder(C::Voza);
    save->UnlockMap(SceneType::Stream);
    save->UnlockMap(SceneType::EastWay);
    ShowActors({C::Jean}, true);
}

void StoryTrigger_ForestEast::CheckQuest_22() {
    // A plain deactivation: the overlay keeps Coco's element.
    if (Actor_Base* coco = GetActorByType(C::Coco)) coco->object()->SetActive(false);
    if (IsQuestOpen(22)) SetProp(kTeaTable, true);
}

void StoryTrigger_ForestEast::CheckQuest_69() {
    if (IsQuestOpen(69)) ShowActors({C::Ruby}, false);
}

void StoryTrigger_ForestEast::CheckQuest_110() {
    // The trio is placed only while quest 110 is on offer. Yoyo's result is provisional: with
    // quest 140 also on offer, Yoyo goes to "Pos_10" here and then to "Pos_15" in CheckQuest_140.
    if (!IsQuestOnOffer(110)) {
        ShowActors({C::Daisy, C::Micheal, C::Yoyo}, false);
        return;
    }
    ShowActors({C::Daisy, C::Micheal, C::Yoyo}, true);
    PlaceActors({{C::Daisy, "Pos_08", ""}, {C::Micheal, "Pos_09", ""}, {C::Yoyo, "Pos_10", ""}});
}

void StoryTrigger_ForestEast::CheckQuest_127() {
    // Edward depends on the offer and the machine on the cleared quest. IE_MakeCoffeMachine shows
    // the machine during the visit itself; from then on this line restores it once quest 127 is
    // cleared.
    ShowActors({C::Edward}, IsQuestOnOffer(127));
    SetProp(kCoffeeMaker, IsQuestClear(127));
}

void StoryTrigger_ForestEast::CheckQuest_140() {
    const bool onOffer = IsQuestOnOffer(140);
    if (!onOffer) {
        ShowActors({C::Zoredo, C::Vivi}, false);
    } else {
        ShowActors({C::Vivi}, true);
        // Yoyo and Jean may have been hidden by CheckQuest_110 and CheckQuest_10, so both are
        // switched on again here. The other branch leaves them alone, as they belong to those
        // checks.
        ActiveActor(C::Yoyo, true, false, "Pos_15");
        ActiveActor(C::Zoredo, true, false, "Pos_16");
        ShowActors({C::Jean}, true);
    }
    // Set in both directions: on from the moment quest 140 can be played, off again once quest 150
    // is cleared.
    if (festivalDeco) festivalDeco->SetActive(IsQuestCanPlay(140) && !IsQuestClear(150));
}

void StoryTrigger_ForestEast::Check_Festival() {
    // Applies only between the crossroad event and the end of quest 150. Before or after that, the
    // results of the earlier checks stand.
    if (!IsQuestProgress(150) || !IsClearSpecialEvent(SpecialEventType::Quest150_CrossRoad) || IsQuestClear(150))
        return;
    ShowActors({C::Ruby}, false);
    SetProp(kTeaCook, false);
    SetProp(kCoffeeMaker, false);
}

void StoryTrigger_ForestEast::CheckQuest_151() {
    // Only the five who appear for this quest alone are hidden. Coco, Yoyo, Zoredo, Vivi and Jean
    // keep what the earlier checks decided.
    if (!IsQuestProgress(151)) {
        ShowActors({C::Anne, C::Voza_Npc, C::Chichi, C::Joy, C::Jose}, false);
        return;
    }
    PlaceActors({{C::Anne, "Pos_19", "GuitarLoop"}, {C::Voza_Npc, "Pos_20", "Play_Mandolin"}});
    FlipActor(C::Voza_Npc, true);
    ActiveActor(C::Coco, true, false, "Pos_21");
    ActorPlayAnimation(C::Coco, "Tambourin", 0);
    PlaceActors({{C::Chichi, "Pos_22", "Flute"}, {C::Joy, "Pos_23", "VezezRide_Stop"}, {C::Jose, "Pos_24", ""}});
    ActiveActor(C::Yoyo, true, false, "Pos_25");
    ActiveActor(C::Zoredo, true, false, "Pos_26");
    ActiveActor(C::Vivi, true, false, "Pos_27");
    ActiveActor(C::Jean, true, false, "Pos_28");
    for (const char* prop : {"Chair01", "Chair02", "Carpet"}) SetProp(prop, true);
}

// --- codes

void StoryTrigger_ForestEast::SetProp(const char* name, bool active) {
    // A scene without the named anchor is passed over silently, so callers need no check of their
    // own.
    if (engine::Object* prop = FindAnchor(name)) prop->SetActive(active);
}

void StoryTrigger_ForestEast::OnOpenRubyShop() {
    // Without the shop screen the shortcut stays locked as well, so it is unlocked only together
    // with an opened shop.
    if (!UIItemShop::instance) return;
    UIItemShop::instance->OnShowUI(StoreType::Ruby);
    UnlockShortcut(ShortcutType::OpenRubyShop, true, false);
}

engine::Routine StoryTrigger_ForestEast::IE_TeaTime() {
    co_await engine::Wait(1);
    FadeScreen(true, 1.25f, 0);
    // Slightly longer than the 1.25 given to the fade, so Vezez and Voza jump to their seats
    // behind it, 2.4 seconds into the routine.
    co_await engine::Wait(1.4f);
    PlaceActors({{C::Vezez, "Pos_11", ""}, {C::Voza, "Pos_12", ""}});
    FadeScreen(false, 1, 1);
}

engine::Routine StoryTrigger_ForestEast::IE_MakeCoffeMachine() {
    WalkActors({{C::Edward, "Pos_29", 1.5f, 0, 1.5f}});
    // The waits add up: Edward starts work at 4 seconds, the fade begins at 6, and at 9 it lifts.
    // No wait separates that last fade from showing the machine, so both happen in the same step.
    co_await engine::Wait(4);
    ActorPlayAnimation(C::Edward, "Work", 0);
    co_await engine::Wait(2);
    FadeScreen(true, 1.25f, 0);
    co_await engine::Wait(3);
    FadeScreen(false, 1.25f, 0);
    SetProp(kCoffeeMaker, true);
    ActorPlayAnimation(C::Edward, "Idle_Stop", 5.5f);
}
