/*
 * Sets up Vivi's house on arrival and answers the story codes fired during the visit. At start a
 * fixed chain of rules first seats Vivi with her cup, then shows or hides the others by quest
 * state; later rules override earlier ones on the same actors and props. Afterwards control comes
 * through the code table, whose entries either act at once or start a routine. The two rests share
 * one pattern: a blackout routine runs a callback that moves everyone into their seats and then
 * blocks hero selection.
 */
#include "story/scripts/StoryTrigger_VillageGranmaHome.h"

#include <utility>

#include "core/GameSaveData.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "world/Actor_Base.h"

ENGINE_COMPONENT(StoryTrigger_VillageGranmaHome);

namespace {

using C = CharacterType;

constexpr const char* kTeaCup = "TeaCup";
constexpr const char* kEventTeaCup = "EventTeaCup";
constexpr const char* kSit = "Sit_Down";
constexpr BlackoutTiming kTeaRest{2.0f, 1.0f, 1.5f, 1.0f, 0};
constexpr BlackoutTiming kSofaRest{0, 1.0f, 1.5f, 1.0f, 0};

}  // namespace

// The order matters because the rules write to the same objects. CheckQuest32 hides Coco when
// quest 32 is not running, so CheckQuest93 must come after it to show her again. ViviSitDown puts
// the teacup out, and CheckQuest128 and Check_Festival may take it away again, so it has to run
// first.
void StoryTrigger_VillageGranmaHome::OnStart() {
    StoryTrigger_Base::OnStart();
    ViviSitDown();
    CheckQuest32();
    CheckQuest93();
    CheckQuest128();
    Check_Festival();
}

void StoryTrigger_VillageGranmaHome::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}

const StoryCodeTable& StoryTrigger_VillageGranmaHome::Codes() const {
    using S = StoryTrigger_VillageGranmaHome;
    // Built once and shared, so the entries capture nothing and get the instance passed in as `s`.
    static const StoryCodeTable table = MakeStoryCodes<S>({
        {"GranmaHomeRest", [](S& s) { s.StartRoutine(s.IE_SitDown()); }},
        {"SitDownSofa", [](S& s) { s.StartRoutine(s.IE_SitDown02()); }},
        {"UnlockMansion", &S::OnUnlockMansion},
        {"MoveVezezVoza", [](S& s) { s.StartRoutine(s.IE_MoveVozaVezez01()); }},
        {"MoveVezezVoza2", &S::OnMoveVezezVoza2},
        {"ZoredoCrying", &S::OnZoredoCrying},
    });
    return table;
}

const StoryNeeds& StoryTrigger_VillageGranmaHome::Needs() const {
    // The list is filled on the first call and reused. A new anchor, state or character used by a
    // rule or code below belongs here too.
    static const StoryNeeds needs = [] {
        StoryNeeds n;
        n.anchors = StoryAnchors("Pos{0:00}", 1, 6);
        for (const char* prop : {kTeaCup, kEventTeaCup, "basket", "basket2"}) n.anchors.push_back(prop);
        n.characters = {C::Vivi, C::Coco, C::Yoyo, C::Zoredo, C::Voza, C::Vezez};
        n.states = {{C::Vivi, "SitDown", ""}, {C::Coco, kSit, ""}, {C::Voza, kSit, ""}, {C::Vezez, kSit, ""}, {C::Zoredo, "Crying2", ""}};
        n.characterChildren = {{C::Vivi, "Shadow_Sit", ""}};
        return n;
    }();
    return needs;
}

// Props are looked up by anchor name, and a name that is not found is skipped silently.
void StoryTrigger_VillageGranmaHome::SetChildActive(const std::string& child, bool active) {
    if (engine::Object* prop = FindAnchor(child)) prop->SetActive(active);
}

// --- start rules

void StoryTrigger_VillageGranmaHome::ViviSitDown() {
    Actor_Base* vivi = GetActorByType(C::Vivi);
    // Without Vivi the rule ends here, so her teacup is not put out either.
    if (!vivi) return;
    vivi->PlayAnimation("SitDown");
    if (engine::Object* shadow = vivi->object()->Find("Shadow_Sit")) shadow->SetActive(true);
    SetChildActive(kTeaCup, true);
}

// This rule decides Coco's visibility both ways, which gives the later rules a known state to
// start from.
void StoryTrigger_VillageGranmaHome::CheckQuest32() {
    if (IsQuestProgress(32)) {
        WalkActors({{C::Coco, "Pos01", 1.2f}});
        ShowActors({C::Coco}, true);
    } else {
        ShowActors({C::Coco}, false);
    }
}

void StoryTrigger_VillageGranmaHome::CheckQuest93() {
    // Off offer, this leaves Coco exactly as CheckQuest32 set her, instead of hiding her.
    if (!IsQuestOnOffer(93)) return;
    ShowActors({C::Coco}, true);
    SitDownActor(C::Coco, "Pos04", false, kSit);
}

void StoryTrigger_VillageGranmaHome::CheckQuest128() {
    if (IsQuestOnOffer(128)) {
        ShowActors({C::Yoyo, C::Zoredo}, true);
        SetChildActive("basket", true);
        SetChildActive("basket2", true);
        // Takes back the cup that ViviSitDown put out a moment earlier in the same start.
        SetChildActive(kTeaCup, false);
    } else {
        ShowActors({C::Yoyo, C::Zoredo}, false);
    }
}

void StoryTrigger_VillageGranmaHome::Check_Festival() {
    if (!IsFestivalDay()) return;
    ShowActors({C::Vivi}, false);
    SetChildActive(kTeaCup, false);
}

// --- codes

void StoryTrigger_VillageGranmaHome::OnUnlockMansion() {
    // The shortcut and the map entry are separate records, so both are set; the map part is
    // skipped when no save data exists.
    UnlockShortcut(ShortcutType::VillageMansion, false, false);
    if (GameSaveData::instance) GameSaveData::instance->UnlockMap(SceneType::VillageMansion);
}

// The same two targets as IE_MoveVozaVezez01, but at 1.5 instead of 1.2 and without turning Vezez
// at the end.
void StoryTrigger_VillageGranmaHome::OnMoveVezezVoza2() {
    WalkActors({{C::Voza, "Pos05", 1.5f}, {C::Vezez, "Pos06", 1.5f, 0.5f}});
}

void StoryTrigger_VillageGranmaHome::OnZoredoCrying() { ActorPlayAnimation(C::Zoredo, "Crying2", 0); }

// --- routines

void StoryTrigger_VillageGranmaHome::KeepHeroesSeated() {
    // Deselection goes through Voza alone, while the selectable flag is cleared on both heroes.
    // Nothing in this class sets the flag back.
    if (Actor_Base* voza = GetActorByType(C::Voza)) voza->OnDeselected();
    for (C hero : {C::Voza, C::Vezez})
        if (Actor_Base* actor = GetActorByType(hero)) actor->canSelected = false;
}

engine::Routine StoryTrigger_VillageGranmaHome::IE_SitDown() {
    // The seating is passed as a callback, so it happens when the blackout routine calls it and
    // not when the code fires.
    return IE_Blackout(kTeaRest, [this] {
        SitDownActor(C::Coco, "Pos02", false, kSit);
        SitDownActor(C::Voza, "Pos03", false, kSit);
        SitDownActor(C::Vezez, "Pos04", true, kSit);
        KeepHeroesSeated();
        SetChildActive(kEventTeaCup, true);
    });
}

engine::Routine StoryTrigger_VillageGranmaHome::IE_SitDown02() {
    return IE_Blackout(kSofaRest, [this] {
        // The heroes use other seats than at the table: Voza takes Pos02 here and Pos03 there,
        // Vezez Pos03 here and Pos04 there. Coco and the event teacup are left untouched.
        SitDownActor(C::Vezez, "Pos03", true, kSit);
        SitDownActor(C::Voza, "Pos02", false, kSit);
        KeepHeroesSeated();
    });
}

engine::Routine StoryTrigger_VillageGranmaHome::IE_MoveVozaVezez01() {
    WalkActors({{C::Voza, "Pos05", 1.2f}, {C::Vezez, "Pos06", 1.2f, 0.5f}});
    // Same 0.5 as in Vezez's walk entry above; keep the two equal when retiming, since the flip is
    // meant for that moment.
    co_await engine::Wait(0.5f);
    FlipActor(C::Vezez, false);
}
