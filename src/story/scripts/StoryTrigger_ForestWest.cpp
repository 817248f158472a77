/*
 * Decides at scene start who stands in the west forest, by running a fixed series of quest checks
 * that show, hide or place the same few actors, so a later check overrides an earlier one. After
 * that the code table drives the walks, the stew, the recipe and Daisy's spell. The spell builds
 * up in steps: a pose, a light tint and two effects, until IE_WhiteFade resets all of it behind a
 * white screen. Markers and special events keep some of the opening dialogues from playing again.
 */
#include "story/scripts/StoryTrigger_ForestWest.h"

#include <utility>

#include "core/GameSaveData.h"
#include "engine/render/Light.h"
#include "engine/scene/Object.h"
#include "screens/UIUtility.h"
#include "world/Actor_Base.h"

ENGINE_COMPONENT(StoryTrigger_ForestWest);

namespace {

using C = CharacterType;
using F = SpecialEventType;

constexpr const char* kBall = "LeatherBall";
constexpr const char* kStew = "Food_SpiceStew";
constexpr const char* kEdwardWork = "EdwardWork";
constexpr const char* kJump = "CharJump";
constexpr const char* kShadow = "Shadow";
constexpr const char* kShadowHurt = "Shadow_Hurt";
constexpr const char* kCrying = "Crying";
// The text is the key looked up under quest 39, so its exact spelling has to match the place where
// the marker is set.
constexpr const char* kRaccoonMarker = "@ForestRacccoon";
constexpr const char* kWestMarker = "@ForestWest";
constexpr const char* kBallMarker = "@BallPlay";
constexpr float kSpellLightSeconds = 3;
constexpr float kStewFade = 1;

// Fade to black over 1 s, rearrange 1.5 s after the fade began, fade back over 1 s.
constexpr BlackoutTiming kOutBlackout{0, 1.0f, 1.5f, 1.0f, 0};

}  // namespace

void StoryTrigger_ForestWest::OnStart() {
    StoryTrigger_Base::OnStart();
    CheckQuest_8();
    CheckQuest_39();
    CheckQuest_50();
    CheckQuest_69();
    CheckQuest_78();
    CheckQuest_117();
    // Has to follow CheckQuest_117: with quest 119 in progress that check still hides Micheal and
    // Jack, and this one brings them back for the scene of the hurt.
    CheckQuest_119();
    CheckQuest_134();
    CheckQuest_140();
    CheckQuest_144();
    Check_Festival();
    CheckQuest_150_AfterEnding();
}

void StoryTrigger_ForestWest::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}

void StoryTrigger_ForestWest::RemoveBall() {
    // Several checks can ask for this in one start; hiding the ball again does no harm.
    if (engine::Object* ball = FindAnchor(kBall)) ball->SetActive(false);
}

void StoryTrigger_ForestWest::CheckQuest_8() {
    GameSaveData* save = GameSaveData::instance;
    // Quest 8 begins by itself on a visit made while quest 7 is in progress, and only if it was
    // neither begun nor finished before.
    if (!save || IsQuestClearOrProgress(8) || !IsQuestProgress(7)) return;
    // No result is read from this call; the progress test that follows is what tells whether the
    // quest really began. The dialogue and the map unlock therefore come after it.
    save->StartQuest(8);
    // Refused with three quests running: nothing plays, and the next visit tries again.
    if (!IsQuestProgress(8)) return;
    OnShowStroy_ID(102301, 0.5f);
    save->UnlockMap(SceneType::ForestRaccoon);
}

void StoryTrigger_ForestWest::CheckQuest_39() {
    // Needs the raccoon forest's marker and the absence of this scene's own. Adding the latter
    // right away makes this a one-time scene.
    if (!HasQuestEventValue(39, kRaccoonMarker) || HasQuestEventValue(39, kWestMarker)) return;
    AddQuestEventValue(39, kWestMarker);
    OnShowStroy_ID(105820, 0.5f);
    PlaceActors({{C::Voza, "Pos_03", "", false}, {C::Vezez, "Pos_04", "", false}});
}

void StoryTrigger_ForestWest::CheckQuest_50() {
    // This test stands apart from the marker test below: it removes Jack and the ball while the
    // quest is on offer, and little Fuchsia is then dealt with separately.
    if (IsQuestOnOffer(50)) {
        ShowActors({C::Jack}, false);
        RemoveBall();
    }
    // Until the ball play has been recorded little Fuchsia stays away and nothing more is staged.
    if (!HasQuestEventValue(50, kBallMarker)) {
        ShowActors({C::LittleFuchsia}, false);
        return;
    }
    ShowActors({C::Jack, C::LittleFuchsia}, true);
    PlaceActors({{C::Jack, "Pos_05"}});
    WalkActors({{C::Jack, "Pos_06", 1.8f}});
    ChangeCharacterAnimationSpeed(C::Jack, 2, 0);
    // The starts are spread out: little Fuchsia leaves at once, Voza after 3 s and Vezez after 3.5
    // s, while the dialogue is already requested.
    WalkActors({{C::LittleFuchsia, "Pos_07", 1.2f},
                {C::Voza, "Pos_09", 1.2f, 3},
                {C::Vezez, "Pos_08", 1.2f, 3.5f}});
    OnShowStroy_ID(106930, 0);
}

void StoryTrigger_ForestWest::CheckQuest_69() {
    // Leaves the ball in the clearing, unlike the checks for quests 78, 117, 134 and 144.
    if (IsQuestOpen(69)) ShowActors({C::Micheal, C::Jack}, false);
}

void StoryTrigger_ForestWest::CheckQuest_78() {
    if (!IsQuestProgress(78)) return;
    ShowActors({C::Jack}, false);
    RemoveBall();
}

void StoryTrigger_ForestWest::CheckQuest_117() {
    // Gone from quest 117's offer until Jack's hurt (quest 119) is over.
    if (!IsQuestCanPlay(117) || IsQuestClear(119)) return;
    ShowActors({C::Micheal, C::Jack}, false);
    RemoveBall();
}

void StoryTrigger_ForestWest::CheckQuest_119() {
    // Daisy is hidden at all other times. During the quest she is left alone here, ready for the
    // ApearDaisy code to walk her in.
    if (!IsQuestProgress(119)) {
        ShowActors({C::Daisy}, false);
        return;
    }
    RemoveBall();
    ActiveActor(C::Micheal, true, false, "Pos_13");
    ShowActors({C::Jack}, true);
    PlaceActors({{C::Jack, "Pos_14", "Hurt"}});
    // The hurt pose comes with its own shadow child, so pose and shadow are changed together.
    SwitchShadow(C::Jack, kShadow, kShadowHurt);
    PlaceActors({{C::Edward, "Pos_15"}, {C::Voza, "Pos_16", kCrying}, {C::Vezez, "Pos_17", kCrying}});
    // Micheal was brought in by ActiveActor, which was given a place but no state, so the crying
    // is started separately. Voza and Vezez got theirs through PlaceActors.
    ActorPlayAnimation(C::Micheal, kCrying, 0);
    OnShowStroy_ID(114420, 0);
}

void StoryTrigger_ForestWest::CheckQuest_134() {
    if (!IsQuestOnOffer(134)) return;
    ShowActors({C::Jack}, false);
    RemoveBall();
}

void StoryTrigger_ForestWest::CheckQuest_140() {
    // Sets the decoration both ways on each start, by the festival time alone; no quest is tested
    // here.
    if (festivalDeco) festivalDeco->SetActive(IsFestivalDecoTime());
}

void StoryTrigger_ForestWest::CheckQuest_144() {
    if (!IsQuestOnOffer(144)) return;
    ShowActors({C::Edward, C::Micheal, C::Jack}, false);
    RemoveBall();
}

void StoryTrigger_ForestWest::Check_Festival() {
    if (!IsFestivalDay()) return;
    ShowActors({C::Micheal, C::Edward, C::Jack}, false);
    RemoveBall();
}

void StoryTrigger_ForestWest::CheckQuest_150_AfterEnding() {
    // Open only after quest 150 and only until Ending_After05 is recorded.
    if (!IsQuestClear(150) || IsClearSpecialEvent(F::Ending_After05)) return;
    if (engine::Object* work = FindAnchor(kEdwardWork)) work->SetActive(true);
    PlaceActors({{C::Edward, "Pos_31", "Work"}});
    // To clear an event here means to record it as done, not to erase it. The test at the top then
    // returns early on later visits, so Edward's scene plays once.
    ClearSpecialEvent(F::Ending_After05);
    OnShowStroy_ID(121270, 0);
    ShowActors({C::Micheal, C::Jack}, false);
    RemoveBall();
}

const StoryCodeTable& StoryTrigger_ForestWest::Codes() const {
    using S = StoryTrigger_ForestWest;
    static const StoryCodeTable table = MakeStoryCodes<S>({
        {"MoveVozaVezez", [](S& s) { s.WalkActors({{C::Voza, "Pos_01", 1.2f}, {C::Vezez, "Pos_02", 1.2f, 2}}); }},
        {"MoveVozaVezez2", &S::OnMoveVozaVezez2},
        {"MoveJack", [](S& s) { s.WalkActors({{C::Jack, "Pos_11", 1.8f, 0, 1.5f}}); }},
        {"JackJump", &S::OnJackJump},
        {"FuchsiaLeave", [](S& s) { s.WalkActors({{C::LittleFuchsia, "Pos_10", 1.2f}}); }},
        {"ApearDaisy", [](S& s) { s.WalkActors({{C::Daisy, "Pos_18", 2, 0, 2}}); }},
        {"SpreadOut",
         [](S& s) {
             // The fourth value staggers the group by 0.2 s each, from Micheal at 0 to Daisy at
             // 0.8 s, so they drift apart instead of moving as one block.
             s.WalkActors({{C::Micheal, "Pos_19", 1.2f, 0, 1.2f},
                           {C::Edward, "Pos_20", 1.2f, 0.2f, 1.2f},
                           {C::Voza, "Pos_21", 1.2f, 0.4f, 1.2f},
                           {C::Vezez, "Pos_22", 1.2f, 0.6f, 1.2f},
                           {C::Daisy, "Pos_23", 1.5f, 0.8f, 1.5f}});
         }},
        {"BearMomMove",
         [](S& s) {
             s.WalkActors({{C::Micheal, "Pos_24", 1.2f},
                           {C::Edward, "Pos_25", 1.2f, 0.2f},
                           {C::Voza, "Pos_26", 1.2f, 0.5f},
                           {C::Vezez, "Pos_27", 1.2f, 0.75f}});
         }},
        {"EdwardMove", [](S& s) { s.WalkActors({{C::Edward, "Pos_28", 1.2f}}); }},
        {"EdwardMove02", [](S& s) { s.WalkActors({{C::Edward, "Pos_32", 1.2f, 1.5f}}); }},
        {"MoveDaisyFranky",
         [](S& s) { s.WalkActors({{C::Voza, "Pos_29", 1.5f, 0, 1.5f}, {C::Vezez, "Pos_30", 1.5f, 0.25f, 1.5f}}); }},
        {"VozaVezezOut", [](S& s) { s.StartRoutine(s.IE_VozaVezezOut()); }},
        {"DaisyCough", [](S& s) { s.ActorPlayAnimation(C::Daisy, "Cough", 0); }},
        {"SpellCasting_01", [](S& s) { s.ActorPlayAnimation(C::Daisy, "Spell_Phase_01", 0); }},
        {"SpellCasting_02",
         [](S& s) {
             s.ActorPlayAnimation(C::Daisy, "Spell_Phase_02", 0);
             // The tint runs beside the pose for kSpellLightSeconds and then holds until
             // IE_WhiteFade sets the light back.
             s.StartRoutine(s.IE_Light(s.changeColor));
         }},
        {"SpellCasting_03", [](S& s) { if (s.spellEffect_02) s.spellEffect_02->SetActive(true); }},
        {"SpellCasting_04", [](S& s) { if (s.spellEffect_03) s.spellEffect_03->SetActive(true); }},
        {"WhiteScreen", [](S& s) { s.StartRoutine(s.IE_WhiteFade()); }},
        {"ShowStew", &S::OnShowStew},
        {"UnlockSpecialRecipe", &S::OnUnlockSpecialRecipe},
        {"ButtonForestRaccoon", [](S& s) { s.UnlockShortcut(ShortcutType::ForestRaccoon, true, true); }},
    });
    return table;
}

const StoryNeeds& StoryTrigger_ForestWest::Needs() const {
    static const StoryNeeds needs = [] {
        StoryNeeds n;
        n.anchors = StoryAnchors("Pos_{0:00}", 1, 32);
        // These three are found by name through FindAnchor just like the numbered places, so they
        // belong in the same list.
        n.anchors.insert(n.anchors.end(), {kBall, kStew, kEdwardWork});
        n.characters = {C::Vezez, C::Voza, C::Micheal, C::Jack, C::Edward, C::Daisy, C::LittleFuchsia};
        n.states = {{C::Jack, "Hurt"},          {C::Jack, "Recovered"},       {C::Voza, kCrying},
                    {C::Vezez, kCrying},        {C::Micheal, kCrying},        {C::Edward, "Work"},
                    {C::Daisy, "Cough"},        {C::Daisy, "Spell_Phase_01"}, {C::Daisy, "Spell_Phase_02"},
                    {C::Daisy, "Idle_Stop"}};
        n.characterChildren = {{C::Jack, kShadow}, {C::Jack, kShadowHurt}};
        n.curves = {kJump};
        return n;
    }();
    return needs;
}

void StoryTrigger_ForestWest::OnMoveVozaVezez2() {
    // Positions read now; the walks keep the animation speed.
    if (engine::Object* at = FindAnchor("Pos_01")) MoveCharacter(C::Voza, at->position(), 1.5f, 0);
    if (engine::Object* at = FindAnchor("Pos_02")) MoveCharacter(C::Vezez, at->position(), 1.5f, 1);
}

void StoryTrigger_ForestWest::OnJackJump() {
    if (Actor_Base* jack = GetActorByType(C::Jack)) jack->JumpCharacter(kJump);
}

void StoryTrigger_ForestWest::OnShowStew() {
    // Fades in the stew with all its renderers over kStewFade seconds; with no such anchor nothing
    // is started.
    if (engine::Object* stew = FindAnchor(kStew)) StartRoutine(UIUtility::IE_RendererAll(true, stew, 0, kStewFade, true));
}

void StoryTrigger_ForestWest::OnUnlockSpecialRecipe() {
    if (GameSaveData::instance) GameSaveData::instance->ChangeFoodGrade(FoodGrade::Special);
}

engine::Routine StoryTrigger_ForestWest::IE_Light(engine::Color targetColor) {
    return UIUtility::IE_LightBlend(sceneLight.get(), targetColor, 0, kSpellLightSeconds);
}

engine::Routine StoryTrigger_ForestWest::IE_WhiteFade() {
    // The 4 and the 2 add up to the 6 s waited below, so the changes begin just as the white is
    // complete. Change these numbers together.
    FadeScreenWhite(true, 4, 2);
    co_await engine::Wait(6);
    ActorPlayAnimation(C::Jack, "Recovered", 0);
    ActorPlayAnimation(C::Daisy, "Idle_Stop", 0);
    for (engine::Ref<engine::Object>* effect : {&spellEffect_01, &spellEffect_02, &spellEffect_03})
        if (*effect) (*effect)->SetActive(false);
    // Set in one step because nobody can see it. A tint begun before this routine lasts 3 s and
    // has ended by the 6 s mark, so it cannot write over the white.
    if (sceneLight) sceneLight->color = engine::Color::White();
    // Holds the white a moment longer, so the new poses are in place before the picture returns.
    co_await engine::Wait(0.5f);
    FadeScreenWhite(false, 3, 0.2f);
}

engine::Routine StoryTrigger_ForestWest::IE_VozaVezezOut() {
    return IE_Blackout(kOutBlackout, [this] {
        // All three go to Pos_12, but only Voza and Vezez are then hidden, so Edward remains after
        // the black-out. The move comes 0.5 s after full black.
        PlaceActors({{C::Vezez, "Pos_12", "", false}, {C::Voza, "Pos_12", "", false}, {C::Edward, "Pos_12", "", false}});
        ShowActors({C::Voza, C::Vezez}, false);
    });
}
